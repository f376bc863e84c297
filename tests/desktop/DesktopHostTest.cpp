#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>

#include "app/DesktopDemo.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "tests/desktop/GlFixture.h"

namespace hatch {
namespace {

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // From the top-left, as the file stores it.
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

Png Load(const std::string& path) {
  Png png;
  int channels = 0;
  std::uint8_t* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (data) {
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
  }
  return png;
}

// The fixture's own small window loads (and pins) the GL drivers before the host opens its.
class Host : public testing::GlFixture {
 protected:
  // One file per test: ctest runs them side by side.
  const std::string shot =
      (std::filesystem::path(::testing::TempDir()) /
       (std::string("hatch_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
        ".png"))
          .string();
};

TEST_F(Host, RendersTheDemoOffscreenAndWritesTheLastFrame) {
  BuildDesktopDemo(rt);
  std::filesystem::remove(shot);
  DesktopConfig config;
  config.frames = 30;
  config.screenshot = shot;
  ASSERT_EQ(RunDesktop(rt, config), 0);
  EXPECT_EQ(Time::frameCount(), 30);

  const Png png = Load(shot);
  ASSERT_EQ(png.width, 720);
  ASSERT_EQ(png.height, 1280);
  // Not blank: sky, grass, shadows, creatures and the panel make many colours.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < png.rgba.size(); i += 4 * 97)
    colours.insert(png.rgba[i] | png.rgba[i + 1] << 8 | png.rgba[i + 2] << 16);
  EXPECT_GT(colours.size(), 100u);
  // The UI panel: 960 × 300 reference units, 220 above the bottom edge, at 720/1080 scale,
  // dark blue over the grass; just above it the scene shows.
  const float scale = 720.f / 1080.f;
  const int panelLeft = static_cast<int>(360 - 480 * scale);
  const int panelTopRow = 1280 - static_cast<int>((220 + 150) * scale);
  const std::uint8_t* inside = png.At(panelLeft + 10, panelTopRow + 10);
  EXPECT_LT(inside[0] + inside[1] + inside[2], 200);
  EXPECT_GT(inside[2], inside[0]);
  const std::uint8_t* above = png.At(panelLeft + 10, panelTopRow - 10);
  EXPECT_GT(above[0] + above[1] + above[2], 250);
}

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST_F(Host, AClickOnThePanelButtonSwitchesTheShadows) {
  BuildDesktopDemo(rt);
  DesktopConfig config;
  config.frames = 2;
  ASSERT_EQ(RunDesktop(rt, config), 0);
  Light* light = FindObjectOfType<Light>();
  ASSERT_TRUE(light && light->shadows);
  // The button: 520 × 120 units, centred 160 units above the bottom of the 720 × 1280
  // window (in points, top-left origin, as SDL reports the mouse).
  const int x = 360, y = 1280 - static_cast<int>(160 * 720.f / 1080.f);
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  config.frames = 1;
  ASSERT_EQ(RunDesktop(rt, config), 0);
  PushMouse(SDL_MOUSEBUTTONUP, x, y);
  ASSERT_EQ(RunDesktop(rt, config), 0);
  EXPECT_FALSE(light->shadows);
  Transform* caption = rt.scene().Find("Canvas")->transform().Find("Panel/Shadows/Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->gameObject().GetComponent<Label>()->text, "Shadows: off");
}

TEST_F(Host, DraggingTheGroundMovesTheCamera) {
  BuildDesktopDemo(rt);
  DesktopConfig config;
  config.frames = 1;
  ASSERT_EQ(RunDesktop(rt, config), 0);
  Transform& camera = rt.scene().Find("Main Camera")->transform();
  const Vec3 start = camera.position();
  PushMouse(SDL_MOUSEBUTTONDOWN, 360, 500);
  ASSERT_EQ(RunDesktop(rt, config), 0);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 200;  // to the left: the view follows the ground, the camera goes right
  motion.motion.y = 500;
  motion.motion.state = SDL_BUTTON_LMASK;
  SDL_PushEvent(&motion);
  ASSERT_EQ(RunDesktop(rt, config), 0);
  EXPECT_GT(camera.position().x, start.x + 1.f);
  EXPECT_NEAR(camera.position().y, start.y, 1e-4f);
}

TEST_F(Host, TheDeveloperOverlayIsOffUntilF1) {
  DesktopConfig config;
  config.frames = 1;
  config.screenshot = shot;
  ASSERT_EQ(RunDesktop(rt, config), 0);
  const Png plain = Load(shot);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F1;
  SDL_PushEvent(&key);
  config.frames = 3;  // ImGui sizes a new window in its first frame before showing it
  ASSERT_EQ(RunDesktop(rt, config), 0);
  const Png overlay = Load(shot);
  ASSERT_EQ(plain.rgba.size(), overlay.rgba.size());
  // The frame window sits in the top-left corner.
  int changed = 0;
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 120; ++x) changed += plain.At(x, y)[0] != overlay.At(x, y)[0];
  EXPECT_GT(changed, 1000);
}

TEST_F(Host, ClosingTheWindowEndsTheRunWithTheScreenshot) {
  std::filesystem::remove(shot);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  DesktopConfig config;  // no frame limit
  config.screenshot = shot;
  ASSERT_EQ(RunDesktop(rt, config), 0);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_EQ(Load(shot).width, 720);
}

TEST_F(Host, AScreenshotThatCannotBeWrittenFailsTheRun) {
  DesktopConfig config;
  config.frames = 2;
  config.screenshot = "/nonexistent-folder/shot.png";
  EXPECT_EQ(RunDesktop(rt, config), 1);
}

}  // namespace
}  // namespace hatch
