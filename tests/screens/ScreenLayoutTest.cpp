// Where the shipped screens' parts land at both phone sizes: nothing pokes out of or touches
// the edge of the card that holds it.
#include <gtest/gtest.h>

#include <string>

#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "hud/Mark.h"
#include "platform/ui/UiLayout.h"
#include "screens/BoostButton.h"
#include "screens/Upgrade.h"
#include "tests/support/ShippedScene.h"

namespace hatch::testing {
namespace {

// Adds nothing to the shipped scene; each test sets or passes the screen sizes it measures at.
class ScreenLayoutTest : public ShippedScene {};

// Both are 9:16, so the two sizes differ in scale and not in shape.
constexpr Vec2 kSizes[] = {{720, 1280}, {1080, 1920}};

// Every active part under `card` stands at least `margin` reference units (1080 wide)
// inside it.
void ExpectInside(const Transform& card, Vec2 screen, float margin) {
  // ScreenRect answers in pixels of the given screen, hence the conversion of the margin below: 8
  // units are 8 px at 1080 wide and about 5.3 px at 720.
  const std::optional<UiRect> outer = UiLayout::ScreenRect(card, screen);
  ASSERT_TRUE(outer.has_value());
  const float m = margin * screen.x / 1080.f;
  // Looks at direct children only; a part nested deeper is not measured.
  for (int i = 0; i < card.childCount(); ++i) {
    const Transform& part = *card.GetChild(i);
    if (!part.gameObject().activeSelf()) continue;
    const std::optional<UiRect> inner = UiLayout::ScreenRect(part, screen);
    ASSERT_TRUE(inner.has_value());
    SCOPED_TRACE(card.gameObject().name + "/" + part.gameObject().name + " at " +
                 std::to_string(static_cast<int>(screen.x)));
    EXPECT_GE(inner->min.x - outer->min.x, m);
    EXPECT_GE(outer->max.x - inner->max.x, m);
    EXPECT_GE(inner->min.y - outer->min.y, m);
    EXPECT_GE(outer->max.y - inner->max.y, m);
  }
}

TEST_F(ScreenLayoutTest, TheBoostCardsKeepTheirTextsOffTheirEdges) {
  const Upgrade* upgrade = Game::active()->upgrade.get();
  ASSERT_NE(upgrade, nullptr);
  for (Vec2 screen : kSizes) {
    // The scene's own screen state has to match the size later passed to ScreenRect, or layout and
    // measurement would refer to different screens.
    rt.loop().Get<ScreenState>().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (const BoostButton* card : {upgrade->lelelUp.get(), upgrade->magnet.get()}) {
      ASSERT_NE(card, nullptr);
      // A failed ASSERT inside the helper ends only that call, so the remaining cards and sizes
      // are still checked.
      ExpectInside(card->transform(), screen, 8.f);
    }
  }
}

// The comparisons are strict, so boxes that merely share an edge don't overlap: with a.max.x and
// b.min.x both 100, 100 < 100 is false.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(ScreenLayoutTest, EveryEnemyOfABigWorldHasItsOwnIconOnTheScreen) {
  Info* info = Game::active()->info.get();
  ASSERT_NE(info, nullptr);
  std::vector<Ref<Enemy>> enemies;
  for (int i = 0; i < 29; ++i)
    enemies.emplace_back(GameObject::Create("Enemy")->AddComponent<Enemy>());
  info->SetEnemies(enemies);
  info->enemiesPanel->SetLocalScale(Vec3(1.f));  // as when the egg has hatched
  // One entry fewer than the 29 enemies, because the boss has its own icon in bossUI.
  ASSERT_EQ(info->enemyUIs.size(), 28u);
  for (Vec2 screen : kSizes) {
    rt.loop().Get<ScreenState>().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The boss icon goes in first, so "icon 0" in a failure trace is the boss and the others
    // follow in the order of enemyUIs.
    std::vector<UiRect> icons{*UiLayout::ScreenRect(info->bossUI->panel->transform(), screen)};
    for (const Ref<EnemyUI>& entry : info->enemyUIs) {
      ASSERT_TRUE(entry->panel->gameObject().activeInHierarchy());
      icons.push_back(*UiLayout::ScreenRect(entry->panel->transform(), screen));
    }
    const UiRect whole{Vec2(0.f), screen};
    for (std::size_t i = 0; i < icons.size(); ++i) {
      SCOPED_TRACE("icon " + std::to_string(i) + " at " + std::to_string(int(screen.x)));
      // The boxes are upright rectangles, so having both opposite corners on the screen puts the
      // whole icon there.
      EXPECT_TRUE(whole.Contains(icons[i].min) && whole.Contains(icons[i].max));
      // Starting from j = 0 and stopping before i compares each pair once: 29 * 28 / 2 = 406 pairs
      // per size.
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(icons[i], icons[j])) << j;
    }
  }
}

TEST_F(ScreenLayoutTest, AnArrowAtTheTopRightCornerStaysBelowTheWallets) {
  Info* info = Game::active()->info.get();
  ASSERT_NE(info, nullptr);
  // Borrows the mark of the first enemy entry and points it at an enemy made here.
  Mark& arrow = *info->enemyUIs.front()->mark;
  Enemy* enemy = GameObject::Create("Enemy")->AddComponent<Enemy>();
  // Far ahead and to the right of the player: off the screen's top-right corner.
  enemy->transform().SetPosition(Game::active()->player->transform().position() +
                                 Vec3(30.f, 0.f, 30.f));
  arrow.Show(*enemy);
  Frames(30);  // the arrow has turned and pulses
  const Vec2 screen(1080, 1920);
  const std::optional<UiRect> drawn = UiLayout::ScreenRect(arrow.arrow->transform(), screen);
  ASSERT_TRUE(drawn.has_value());
  // These two checks make sure the arrow really is in the corner, past 810 px across and 1440 px
  // up. An arrow drawn elsewhere would clear the wallets without proving anything.
  ASSERT_GT(drawn->center().x, screen.x * 0.75f) << "at the right edge";
  ASSERT_GT(drawn->center().y, screen.y * 0.75f) << "at the top edge";
  for (const Currency* wallet : {info->money.get(), info->gems.get()}) {
    const std::optional<UiRect> box = UiLayout::ScreenRect(wallet->transform(), screen);
    ASSERT_TRUE(box.has_value());
    // Y grows upwards here, so the message sets the arrow's top edge against the wallet's bottom
    // edge, the two that would meet first.
    EXPECT_FALSE(Overlap(*drawn, *box)) << wallet->gameObject().name << ": arrow up to "
                                        << drawn->max.y << ", wallet down to " << box->min.y;
  }
}

}  // namespace
}  // namespace hatch::testing
