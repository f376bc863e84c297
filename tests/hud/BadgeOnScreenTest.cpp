// The player's badge and its coin text as the screen shows them, on the shipped scene and
// world 0 of a fresh install: measured in pixels with the main camera, the way the renderer
// lays out world sprites and texts, against the HUD's top band (caption, wallets, gear).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/DeltaText.h"
#include "hud/Info.h"
#include "hud/Level.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiLayout.h"
#include "screens/Currency.h"
#include "tests/support/ShippedScene.h"
#include "world/World.h"

namespace hatch {
namespace {

// Pixel bounds, origin bottom left.
struct Box {
  Vec2 min{1e9f}, max{-1e9f};
  void Add(Vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Overlaps(const UiRect& r) const {
    return min.x < r.max.x && max.x > r.min.x && min.y < r.max.y && max.y > r.min.y;
  }
};

// The quad the renderer draws for a sprite in its transform's plane.
Box OnScreen(const Camera& camera, const SpriteRenderer& sprite) {
  const Transform& t = sprite.transform();
  const Vec3 scale = t.lossyScale();
  const Vec3 right = t.rotation() * Vec3(scale.x * sprite.size.x, 0.f, 0.f);
  const Vec3 up = t.rotation() * Vec3(0.f, scale.y * sprite.size.y, 0.f);
  const Vec3 corner = t.position() - right * sprite.pivot.x - up * sprite.pivot.y;
  Box box;
  for (const Vec3& p : {corner, corner + right, corner + up, corner + right + up})
    box.Add(Vec2(camera.WorldToScreenPoint(p)));
  return box;
}

// One line of a text, centred on its transform: its bottom and top, in pixels.
std::array<float, 2> LineOnScreen(const Camera& camera, const WorldText& text) {
  const Transform& t = text.transform();
  const Vec3 half = t.rotation() * Vec3(0.f, t.lossyScale().y * text.size * 0.5f, 0.f);
  return {camera.WorldToScreenPoint(t.position() - half).y,
          camera.WorldToScreenPoint(t.position() + half).y};
}

class BadgeOnScreen : public testing::ShippedScene {
 protected:
  bool OnThePlayground() const override { return false; }  // world 0, as a player gets it

  Game& game() { return *Game::active(); }
  Level& badge() { return *game().player->level; }
  // The HUD's top band: the world caption, the wallets and the settings gear.
  std::array<UiRect, 4> TopBand() {
    const Info& info = *game().info;
    std::array<UiRect, 4> band;
    const std::array<const Component*, 4> parts{info.worldIndex.get(), info.money.get(),
                                                info.gems.get(), info.settingsButton.get()};
    for (std::size_t i = 0; i < parts.size(); ++i)
      band[i] = UiLayout::ScreenRect(parts[i]->transform(), Screen::size()).value_or(UiRect{});
    return band;
  }
  // Play after the caption has settled, as a player who read the upgrade screen does.
  void PlayOnceTheCaptionRests() {
    rt.Advance(2.f);
    game().Play();
  }
};

// Portrait at both phone sizes, and landscape.
class BadgeUnderTheHud : public BadgeOnScreen, public ::testing::WithParamInterface<IVec2> {
 protected:
  void SetUp() override {
    BadgeOnScreen::SetUp();
    rt.loop().Get<ScreenState>().SetSize(GetParam().x, GetParam().y);
  }
};

TEST_P(BadgeUnderTheHud, NeverWhileTheCameraPullsBackFromTheHatch) {
  PlayOnceTheCaptionRests();
  const WorldText& coins = *game().player->currencyDelta->label;
  int shownFrames = 0, overlaps = 0, coinsAway = 0;
  // The burst at 1 s, the 1 s pull-back, and a second of play after it.
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Frame();
    if (!badge().gameObject().activeInHierarchy()) continue;
    ++shownFrames;
    const Box drawn = OnScreen(*Camera::main(), *badge().back);
    // The coin text goes down with the badge, to keep just above it.
    const float gap = LineOnScreen(*Camera::main(), coins)[0] - drawn.max.y;
    if ((gap < 0.f || gap > drawn.max.y - drawn.min.y) && ++coinsAway == 1)
      ADD_FAILURE() << "frame " << frame << ": the coin text sits " << gap
                    << " px above the badge, which is " << drawn.max.y - drawn.min.y << " high";
    for (const UiRect& part : TopBand()) {
      if (!drawn.Overlaps(part)) continue;
      if (++overlaps == 1)
        ADD_FAILURE() << "frame " << frame << ": the badge spans " << drawn.min.x << ".."
                      << drawn.max.x << " x " << drawn.min.y << ".." << drawn.max.y
                      << ", a part of the band " << part.min.x << ".." << part.max.x << " x "
                      << part.min.y << ".." << part.max.y;
    }
  }
  EXPECT_GT(shownFrames, 60) << "the badge shows from the burst on";
  EXPECT_EQ(overlaps, 0) << "times the badge was under a part of the HUD's top band";
  EXPECT_EQ(coinsAway, 0) << "frames the coin text was not just above the badge";
  EXPECT_TRUE(game().player->enabled()) << "play started after the pull-back";
}

INSTANTIATE_TEST_SUITE_P(Screens, BadgeUnderTheHud,
                         ::testing::Values(IVec2(1080, 1920), IVec2(720, 1280), IVec2(1280, 720)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(BadgeOnScreen, TheCoinTextIsNoLargerThanTheLevelNumberAndFloatsClearAboveTheBadge) {
  PlayOnceTheCaptionRests();
  rt.Advance(3.f);
  ASSERT_TRUE(game().player->enabled());
  const WorldText& coins = *game().player->currencyDelta->label;
  const int maxLevel = game().world->maxLevel();
  for (const int level : {1, maxLevel / 4, maxLevel}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    badge().Set(level);
    rt.Advance(1.f);  // the badge's rise and the camera's zoom
    const Camera& camera = *Camera::main();
    const std::array<float, 2> coinLine = LineOnScreen(camera, coins);
    const std::array<float, 2> number = LineOnScreen(camera, *badge().valueLabel);
    EXPECT_LE(coinLine[1] - coinLine[0], number[1] - number[0] + 0.5f)
        << "the coin text's line against the level number's, in pixels";
    const Box back = OnScreen(camera, *badge().back);
    EXPECT_GE(coinLine[0], back.max.y) << "the coin text's bottom against the badge's top";
    EXPECT_LE(coinLine[0] - back.max.y, back.max.y - back.min.y)
        << "the coin text keeps near the badge: at most a badge's height above it";
  }
}

}  // namespace
}  // namespace hatch
