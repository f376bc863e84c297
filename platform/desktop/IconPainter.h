#pragma once
// Fulfils IconRequests on the desktop: each pending subject is drawn by the scene renderer
// into an offscreen framebuffer through a small camera of its own, the background keyed out
// to transparent, and the pixels handed to the UI renderer as a named picture. Runs after a
// frame is presented, before the next step; needs the GL context current.
//
//   painter.Init();  // after the renderers; IconRequests::available() is true from here
//   painter.Paint(scene, registry, renderer, ui);
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiRenderer.h"

namespace hatch {

class IconPainter {
 public:
  IconPainter() = default;
  ~IconPainter();
  IconPainter(const IconPainter&) = delete;
  IconPainter& operator=(const IconPainter&) = delete;

  // Makes the framebuffer; false (logged) when the driver refuses it.
  bool Init();
  // Every pending request, each `done` called with whether its picture now exists.
  void Paint(Scene& scene, const RenderRegistry& registry, SceneRenderer& renderer, UiRenderer& ui);

 private:
  // The framebuffer holds the screen's shape around the square picture.
  bool Resize(int width, int height);
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace hatch
