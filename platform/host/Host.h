#pragma once
// The window the game plays in, as the app's entry sees it: open it before the scene loads
// (so the scene wakes knowing the screen's size), then run frames. Each backend folder
// implements it and defines MakeHost: platform/desktop/DesktopHost on the desktop; the
// phone's backend is described in docs/android.md. The entry (app/main.cpp) names no backend.
//
//   std::unique_ptr<Host> host = MakeHost(runtime);
//   if (!host->Open({.width = 720, .height = 1280})) return 1;
//   LoadedAssets assets(runtime, "assets");
//   return host->Run({.frames = 120, .screenshot = "/tmp/shot.png"});
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hatch {

class Runtime;

// The window and what plays in it.
struct HostConfig {
  int width = 720, height = 1280;  // points; the drawable may have more pixels
  bool stats = false;              // print frame time, draw calls and triangles every second
  std::string sounds = "assets/sounds";
  // Where baked atlases and linked shader programs are kept between starts; empty keeps
  // none. The game passes the data folder's "cache". The atlases the build baked
  // (build/<preset>/baked) are read when this folder has none.
  std::filesystem::path cacheFolder;
};

// A click the run makes itself, for pictures of screens behind a button: the left button
// goes down at `x`, `y` (points) on `frame` and up on the next.
struct ScriptedClick {
  int frame = 0;
  int x = 0, y = 0;
};

// One run of frames.
struct HostRun {
  int frames = -1;         // stop after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame, when set
  std::vector<ScriptedClick> clicks;
  // A driver of the game (a bot): called once the frame's input is in, before the step, and
  // after the step; `afterStep` returning false ends the run with this frame.
  std::function<void()> beforeStep;
  std::function<bool()> afterStep;
};

class Host {
 public:
  virtual ~Host() = default;

  // Opens the window, the GL context, the renderers and the sound device, and gives the
  // runtime's screen the drawable's size. False, with the reason logged, when the window or
  // GL failed; no sound device is no reason not to play.
  virtual bool Open(const HostConfig& config) = 0;
  // Runs frames on an open host; may be called again to go on. Returns 0, or 1 when the
  // screenshot failed or the host is not open.
  virtual int Run(const HostRun& run) = 0;
  // A banner over the game (the assets that failed to reload); empty removes it.
  virtual void SetBanner(std::string text) = 0;
  // True when nobody can see the frames (no display: they are rendered offscreen), known
  // before Open.
  virtual bool offscreen() const = 0;
};

// The backend's host on `runtime`, not open yet. Defined by the backend folder the build
// links.
std::unique_ptr<Host> MakeHost(Runtime& runtime);

}  // namespace hatch
