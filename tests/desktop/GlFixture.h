#pragma once
// An offscreen GL context (SDL's offscreen driver renders through EGL without a display)
// with a running scene to draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/Screenshot.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderRegistry.h"
#include "platform/time/Runtime.h"

namespace hatch::testing {

inline void UseOffscreenDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 180, kHeight = 320;

  GlFixture() {
    UseOffscreenDrivers();
    opened = window.Open(kWidth, kHeight, "test");
    rt.loop().Get<ScreenState>().SetSize(kWidth, kHeight);
  }

  struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
  };
  // The pixel at (x, y) from the bottom-left of the last picture.
  Rgb Pixel(const std::vector<std::uint8_t>& rgba, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  std::vector<std::uint8_t> Picture() const { return ReadPixels(kWidth, kHeight); }

  Runtime rt;
  RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  DesktopWindow window;
  bool opened = false;
};

}  // namespace hatch::testing
