#pragma once
// The desktop player: a window on the running game. Each frame it feeds the input, steps
// the runtime by the real frame time, draws the scene and the UI and presents.
#include <string>

#include "platform/time/Runtime.h"

namespace hatch {

struct DesktopConfig {
  int width = 720, height = 1280;
  int frames = -1;         // stop after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame, when set
  bool stats = false;      // print frame time, draw calls and triangles every second
  std::string sounds = "assets/sounds";
};

// Returns the exit code: 0, or 1 when the window, GL or the screenshot failed.
int RunDesktop(Runtime& runtime, const DesktopConfig& config);

}  // namespace hatch
