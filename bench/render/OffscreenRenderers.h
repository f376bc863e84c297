#pragma once
// The desktop player's renderers on an offscreen window (no display needed).
#include <cstdlib>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/input/Screen.h"
#include "platform/time/Runtime.h"

namespace hatch::bench {

struct OffscreenRenderers {
  static constexpr int kWidth = 720, kHeight = 1280;

  // Gives `rt` the window's screen size; false when no GL context could be made.
  bool Open(Runtime& rt) {
    rt.loop().Get<ScreenState>().SetSize(kWidth, kHeight);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return window.Open(kWidth, kHeight, "bench") && scene.Init(window.dialect()) && ui.Init();
  }

  DesktopWindow window;
  SceneRenderer scene;
  UiRenderer ui;
};

}  // namespace hatch::bench
