#pragma once
// Developer overlays on Dear ImGui, off by default: frame figures (F1) and a scene
// inspector listing objects, components and their registered fields (F2). It owns the ImGui
// frame: opened before the game's step, so the game's debug panels (ImGuiDebugMenu) draw into
// it from their updates, and drawn over the game's UI.
//
//   overlay.BeginFrame();
//   runtime.Step(delta);
//   ...the scene and the UI...
//   overlay.Render(scene, figures);
#include <cstddef>
#include <optional>
#include <string>

#include "platform/desktop/ShaderSource.h"
#include "platform/math/Types.h"

struct SDL_Window;
union SDL_Event;

namespace hatch {

class Scene;
class Transform;
class Component;

struct OverlayFigures {
  float frameMs = 0.f;
  int drawCalls = 0;
  std::size_t triangles = 0;
};

class DevOverlay {
 public:
  DevOverlay() = default;
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  bool Init(SDL_Window* window, void* glContext, ShaderDialect dialect);
  // Toggles on F1 and F2; true when an ImGui window takes the event from the game.
  bool HandleEvent(const SDL_Event& event);
  // Opens the frame's ImGui frame; nothing without a successful Init.
  void BeginFrame();
  // Adds the overlays that are on, then draws everything of the frame and closes it.
  void Render(Scene& scene, const OverlayFigures& figures);
  bool visible() const { return showFigures_ || showInspector_; }
  // A banner across the top of the window, shown whatever the toggles until set empty:
  // the assets that could not be reloaded, and why.
  void SetBanner(std::string text) { banner_ = std::move(text); }
  // Between BeginFrame and Render: ImGui widgets may be called.
  bool framing() const { return framing_; }

 private:
  void DrawBanner();
  void Inspect(Transform& t);
  void InspectComponent(Component& c);

  bool ready_ = false;
  bool framing_ = false;
  std::optional<IVec2> pointer_;  // window points of the latest mouse event
  bool showFigures_ = false, showInspector_ = false;
  std::string banner_;
};

}  // namespace hatch
