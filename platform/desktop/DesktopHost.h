#pragma once
// The desktop player: a window on the running game. Open it before the scene loads, so the
// scene wakes knowing the window's size; each frame of Run then follows the window's size,
// feeds the input, steps the runtime by the real frame time, draws the scene and the UI
// and presents.
//
//   DesktopHost host(runtime);
//   if (!host.Open({.width = 720, .height = 1280})) return 1;
//   LoadedAssets assets(runtime, "assets");
//   return host.Run({.frames = 120, .screenshot = "/tmp/shot.png", .clicks = {{60, 360, 1140}}});
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DevOverlay.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/IconPainter.h"
#include "platform/desktop/ImGuiDebugMenu.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/time/Runtime.h"

namespace hatch {

class MixerOutput;

// The window and what plays in it.
struct DesktopConfig {
  int width = 720, height = 1280;  // points; the drawable may have more pixels
  bool stats = false;              // print frame time, draw calls and triangles every second
  std::string sounds = "assets/sounds";
  // Where baked atlases and linked shader programs are kept between starts; empty keeps
  // none. The game passes the save folder's "cache". The atlases the build baked
  // (build/<preset>/baked) are read when this folder has none.
  std::filesystem::path cacheFolder;
};

// A click the run makes itself, for pictures of screens behind a button: the left button
// goes down at `x`, `y` (points) on `frame` and up on the next, through the window's events.
struct ScriptedClick {
  int frame = 0;
  int x = 0, y = 0;
};

// One run of frames.
struct DesktopRun {
  int frames = -1;         // stop after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame, when set
  std::vector<ScriptedClick> clicks;
  // A driver of the game (a bot): called once the frame's input is in, before the step, and
  // after the step; `afterStep` returning false ends the run with this frame.
  std::function<void()> beforeStep;
  std::function<bool()> afterStep;
};

class DesktopHost {
 public:
  explicit DesktopHost(Runtime& runtime);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Opens the window, GL, the renderers and the sound device, and gives the runtime's
  // screen the window's drawable size. False, with the reason logged, when the window or
  // GL failed; no sound device is no reason not to play.
  bool Open(const DesktopConfig& config);
  // Runs frames on an open host; may be called again to go on. Returns 0, or 1 when the
  // screenshot failed or the host is not open.
  int Run(const DesktopRun& run);
  // A banner over the game (the assets that failed to reload); empty removes it.
  void SetBanner(std::string text) { overlay_.SetBanner(std::move(text)); }

 private:
  Runtime& runtime_;
  DesktopConfig config_;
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
