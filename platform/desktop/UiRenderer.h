#pragma once
// Draws every enabled UI canvas of a scene over the 3D picture, batching quads that share
// a texture into one draw. Needs the GL context current; restores the GL state it changes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace hatch {

class Scene;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Compiles the shaders and builds the sprite and font atlases; false (logged) on failure.
  bool Init();
  void Render(Scene& scene, int width, int height);
  // True when the UI will hide everything under it: an opaque plain image (no sprite, whole,
  // alpha 1), on an enabled canvas or a direct child of one, spans the screen, as the cover
  // does while a world loads. The scene need not be drawn then.
  bool HidesScene(Scene& scene, int width, int height);
  // Paints `rgba` (SpriteAtlas::kCellPixels square, top row first) into a blank cell of the
  // sprite atlas, so images can name it `name`; false (logged) when no cell is left.
  bool AddPicture(const std::string& name, std::span<const std::uint8_t> rgba);
  // Counts of the last Render.
  int drawCalls() const;
  int triangles() const;
  // Seconds of the last Render in our own work (layout, text, building the quads) and in
  // the GL calls that hand them to the driver.
  double ownSeconds() const;
  double submitSeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hatch
