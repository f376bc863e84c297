#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>

#include "app/playground/ShowPlayground.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "hud/Progress.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UiLayout.h"
#include "tests/desktop/GlFixture.h"
#include "tests/support/TempDir.h"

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

// The fixture's own small window loads (and pins) the GL drivers before the host opens its
// 720 × 1280 one. The shipped scene is loaded after that, as the game loads it.
class Host : public testing::GlFixture {
 protected:
  test::TempDir temp;
  const std::string shot = (temp.path() / "shot.png").string();
  MemoryStore store;
  StoreScope storeScope{store};
  DesktopHost host{rt};
  const bool hostOpened = host.Open({});
  LoadedAssets assets{rt, "assets"};  // tests run from the repository root
  const bool onThePlayground = ShowPlayground();

  Transform& Part(const char* path) {
    Transform* part = rt.scene().Find("Playground")->transform().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  // Starts play as the play button does and runs until the egg has hatched and the camera
  // has pulled back: the stick is up and the player moves.
  void Hatch() {
    HostRun config;
    config.frames = 1;
    ASSERT_EQ(host.Run(config), 0);
    Game::active()->Play();
    config.frames = 150;
    ASSERT_EQ(host.Run(config), 0);
    ASSERT_TRUE(Game::active()->player->enabled());
  }
  // Where SDL reports the mouse over that object: points from the top-left of the window.
  static Vec2 WindowPoint(const Transform& t) {
    const Vec3 screen = Camera::main()->WorldToScreenPoint(t.position());
    return {screen.x, 1280.f - screen.y};
  }
};

TEST_F(Host, RendersThePlaygroundOffscreenAndWritesTheLastFrame) {
  ASSERT_TRUE(hostOpened);
  ASSERT_TRUE(assets.errors().empty());
  std::filesystem::remove(shot);
  Hatch();
  HostRun config;
  config.frames = 30;
  config.screenshot = shot;
  ASSERT_EQ(host.Run(config), 0);
  EXPECT_EQ(Time::frameCount(), 181);

  const Png png = Load(shot);
  ASSERT_EQ(png.width, 720);
  ASSERT_EQ(png.height, 1280);
  // Not blank: sky, grass, shadows, the player, the box make many colours.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < png.rgba.size(); i += 4 * 97)
    colours.insert(png.rgba[i] | png.rgba[i + 1] << 8 | png.rgba[i + 2] << 16);
  EXPECT_GT(colours.size(), 100u);
  // The crate is drawn where the camera sees it: brown, red over green over blue.
  const Vec2 box = WindowPoint(Part("Box/Model"));
  ASSERT_TRUE(box.x >= 0 && box.x < 720 && box.y >= 0 && box.y < 1280) << box.x << ", " << box.y;
  const std::uint8_t* crate = png.At(static_cast<int>(box.x), static_cast<int>(box.y));
  EXPECT_GT(crate[0], crate[1]);
  EXPECT_GT(crate[1], crate[2]);
}

void PushMouse(Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
}

TEST_F(Host, DraggingTheMouseSteersThePlayerAndTheCameraFollows) {
  Hatch();
  HostRun config;
  config.frames = 1;
  Transform& player = Game::active()->player->transform();
  Transform& camera = Camera::main()->transform();
  const Vec3 start = player.position(), cameraStart = camera.position();
  PushMouse(SDL_MOUSEBUTTONDOWN, {360.f, 800.f});
  ASSERT_EQ(host.Run(config), 0);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 560;  // to the right, past the stick's rim
  motion.motion.y = 800;
  motion.motion.state = SDL_BUTTON_LMASK;
  SDL_PushEvent(&motion);
  config.frames = 40;  // a newt fresh from the egg is slow
  ASSERT_EQ(host.Run(config), 0);
  EXPECT_GT(player.position().x, start.x + 1.f);
  EXPECT_NEAR(player.position().z, start.z, 1e-3f);
  EXPECT_GT(camera.position().x, cameraStart.x + 1.f);
}

TEST_F(Host, AClickOnTheBoxReachesThePlayground) {
  Hatch();
  HostRun config;
  config.frames = 1;
  const Progress& bar = *Part("Box/Bar").gameObject().GetComponent<Progress>();
  ASSERT_EQ(bar.value(), 5);
  const Vec2 box = WindowPoint(Part("Box/Model"));
  PushMouse(SDL_MOUSEBUTTONDOWN, box);
  ASSERT_EQ(host.Run(config), 0);
  PushMouse(SDL_MOUSEBUTTONUP, box);
  ASSERT_EQ(host.Run(config), 0);
  EXPECT_EQ(bar.value(), 4);
}

TEST_F(Host, TheDeveloperOverlayIsOffUntilF1) {
  HostRun config;
  config.frames = 1;
  config.screenshot = shot;
  ASSERT_EQ(host.Run(config), 0);
  const Png plain = Load(shot);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F1;
  SDL_PushEvent(&key);
  config.frames = 3;  // ImGui sizes a new window in its first frame before showing it
  ASSERT_EQ(host.Run(config), 0);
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
  HostRun config;  // no frame limit
  config.screenshot = shot;
  ASSERT_EQ(host.Run(config), 0);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_EQ(Load(shot).width, 720);
}

// The scene woke on the window's size, and a resized window is followed: the stick's base
// is drawn under the finger either way.
TEST_F(Host, TheStickBaseIsDrawnUnderThePressOnTheWindowsSize) {
  Hatch();
  HostRun config;
  config.frames = 1;
  const Transform& base = *Control::active()->area;
  for (const Vec2 window : {Vec2(720.f, 1280.f), Vec2(540.f, 1200.f)}) {
    SCOPED_TRACE(::testing::Message() << window.x << " x " << window.y);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), static_cast<int>(window.x),
                      static_cast<int>(window.y));
    ASSERT_EQ(host.Run(config), 0);
    EXPECT_EQ(Screen::size(), window);
    // (500, 300) from the bottom-left, where SDL counts from the top-left.
    const Vec2 at{500.f, 300.f};
    PushMouse(SDL_MOUSEBUTTONDOWN, {at.x, window.y - at.y});
    ASSERT_EQ(host.Run(config), 0);
    const std::optional<UiRect> drawn = UiLayout::ScreenRect(base, Screen::size());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_NEAR(drawn->center().x, at.x, 1e-2f);
    EXPECT_NEAR(drawn->center().y, at.y, 1e-2f);
    PushMouse(SDL_MOUSEBUTTONUP, {at.x, window.y - at.y});
    ASSERT_EQ(host.Run(config), 0);
  }
}

TEST_F(Host, AScreenshotThatCannotBeWrittenFailsTheRun) {
  HostRun config;
  config.frames = 2;
  config.screenshot = "/nonexistent-folder/shot.png";
  EXPECT_EQ(host.Run(config), 1);
}

}  // namespace
}  // namespace hatch
