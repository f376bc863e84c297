#pragma once
// The desktop player: a window on the running game (the Host of platform/host/Host.h). Open
// it before the scene loads, so the scene wakes knowing the window's size; each frame of Run
// then follows the window's size, feeds the input, steps the runtime by the real frame time,
// draws the scene and the UI and presents. MakeHost gives the app one, offscreen when there
// is no display.
//
//   DesktopHost host(runtime);
//   if (!host.Open({.width = 720, .height = 1280})) return 1;
//   LoadedAssets assets(runtime, "assets");
//   return host.Run({.frames = 120, .screenshot = "/tmp/shot.png", .clicks = {{60, 360, 1140}}});
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DevOverlay.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/IconPainter.h"
#include "platform/desktop/ImGuiDebugMenu.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/host/Host.h"
#include "platform/time/Runtime.h"

namespace hatch {

class MixerOutput;

class DesktopHost final : public Host {
 public:
  // `offscreen`: the window is SDL's offscreen one (UseOffscreenWhenThereIsNoDisplay).
  explicit DesktopHost(Runtime& runtime, bool offscreen = false);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  bool Open(const HostConfig& config) override;
  int Run(const HostRun& run) override;
  void SetBanner(std::string text) override { overlay_.SetBanner(std::move(text)); }
  bool offscreen() const override { return offscreen_; }

 private:
  Runtime& runtime_;
  bool offscreen_;
  HostConfig config_;
  bool open_ = false;
  DesktopWindow window_;
  SceneRenderer renderer_;
  UiRenderer ui_;
  IconPainter icons_;
  DevOverlay overlay_;
  ImGuiDebugMenu debugMenu_{overlay_};
  std::optional<DebugMenuScope> debugMenuScope_;  // the game's panels draw in the window
  std::unique_ptr<MixerOutput> audio_;
  FrameStats frameStats_;
  OverlayFigures figures_;
  bool physicsLines_ = false;
  bool presented_ = false;
};

}  // namespace hatch
