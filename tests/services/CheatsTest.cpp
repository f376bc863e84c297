// The debug panel on the shipped scene, headless: the hidden spot and its tap counter, the
// keys pressed as a keyboard would, and the menu's buttons clicked where the menu draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/autoplay/Sight.h"
#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "hud/View.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/HeadlessDebugMenu.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/Currency.h"
#include "screens/Upgrade.h"
#include "screens/UpgradeButton.h"
#include "services/Ad.h"
#include "services/Analytics.h"
#include "services/Cheats.h"
#include "tests/support/ShippedScene.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

class CheatsTest : public ShippedScene {
 protected:
  // The game and the panel are looked up at every call, so no helper holds on to an object across
  // a change of world.
  Game& game() { return *Game::active(); }
  Cheats& cheats() { return *FindObjectOfType<Cheats>(); }
  int Money() { return game().info->money->value(); }
  int Gems() { return game().info->gems->value(); }
  // Pausing shows as the player component being disabled. That says something only once the player
  // has been enabled, so the tests that ask for it call Hatch first.
  bool Paused() { return !game().player->enabled(); }

  // Space plays the upgrade screen; the player hatches and plays.
  void Hatch() {
    rt.Advance(2.f);  // the play button has grown in
    Key("space");
    rt.Advance(3.f);
    // A failed ASSERT in a helper leaves the helper only. The test goes on with the failure
    // recorded, so later failures may be mere consequences of this one.
    ASSERT_TRUE(game().player->enabled());
  }
  // A finger tap on the hidden spot, where the screen shows it.
  void TapSpot() {
    const std::optional<Vec2> at = PressPoint(cheats().spot.get());
    ASSERT_TRUE(at) << "the hidden spot takes no tap";
    // Press and release get a frame each, so the game sees the button go down and then come up.
    // Key below does the same.
    Frame([&] {
      input.SetMousePosition(*at);
      input.SetMouseButton(0, true);
    });
    Frame([&] { input.SetMouseButton(0, false); });
  }
  void Key(const char* key) {
    Frame([&] { input.KeyDown(key); });
    Frame([&] { input.KeyUp(key); });
  }
  // Reveals the menu and draws it once.
  void OpenMenu() {
    // Calls Show directly as often as the counter asks for, without any taps. The tests that only
    // need the menu therefore do not have to hatch first.
    cheats().showInBuild = true;
    cheats().counter = 0;
    const int taps = cheats().maxCounter;
    for (int i = 0; i < taps; ++i) cheats().Show();
    Frame();
    ASSERT_TRUE(menu.Shown("Cheats"));
  }
  // The click lands on the next frame; the menu is drawn as it became on the one after.
  void Click(const std::string& label) {
    ASSERT_TRUE(menu.Click(label)) << "no button \"" << label << "\" in the menu";
    Frames(2);
  }

  HeadlessDebugMenu menu;
  // Declared after the menu, so the scope ends before the menu it points to is destroyed.
  DebugMenuScope menuScope{menu};
};

TEST_F(CheatsTest, TheHiddenSpotRevealsTheMenuOnTheTenthTapOnlyWhereShownInBuild) {
  Hatch();
  struct Case {
    bool showInBuild;
    int taps;
    bool shown;
  };
  // Thirty taps do nothing where the panel is not shown in builds, nine are one too few, and the
  // tenth opens it.
  for (const Case c : {Case{false, 30, false}, Case{true, 9, false}, Case{true, 10, true}}) {
    SCOPED_TRACE(::testing::Message() << c.showInBuild << " " << c.taps);
    cheats().showInBuild = c.showInBuild;
    // Each case counts from zero. Without this the nine taps of the second case would let the
    // third open on its first tap.
    cheats().counter = 0;
    for (int i = 0; i < c.taps; ++i) TapSpot();
    Frame();
    EXPECT_EQ(menu.Shown("Cheats"), c.shown);
    EXPECT_EQ(Paused(), c.shown);
  }
  // Hidden again (the game plays on), a single tap brings it back.
  Click("Hide");
  EXPECT_FALSE(menu.Shown("Cheats"));
  EXPECT_FALSE(Paused());
  TapSpot();
  Frame();
  EXPECT_TRUE(menu.Shown("Cheats"));
  EXPECT_TRUE(Paused());
}

TEST_F(CheatsTest, TheLKeyTogglesTheMenuWithoutPausing) {
  Hatch();
  Key("l");
  EXPECT_TRUE(menu.Shown("Cheats"));
  EXPECT_FALSE(Paused());
  Key("l");
  EXPECT_FALSE(menu.Shown("Cheats"));
}

TEST_F(CheatsTest, KeysActOnTheFrameTheyGoDown) {
  struct Case {
    const char* key;
    std::function<int()> measure;
    int change;
  };
  // The order matters for the worlds: n goes from 0 to 1, the first b goes back to 0, and the
  // second b finds nothing before it.
  const Case cases[] = {
      {"m", [this] { return Money(); }, 10000},
      {"g", [this] { return Gems(); }, 10},
      {"d", [] { return Data::day(); }, 1},
      {"n", [] { return Data::world(); }, 1},
      {"b", [] { return Data::world(); }, -1},
      {"b", [] { return Data::world(); }, 0},  // world 0 stays world 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Only the difference is compared, so what the game starts with does not matter.
    const int before = c.measure();
    Key(c.key);
    Frames(90);  // a new world is built behind the cover
    EXPECT_EQ(c.measure() - before, c.change);
  }
  const int before = Money();
  // The key goes down and is not released. The money must arrive in this very frame, and the ten
  // frames after it must add nothing.
  Frame([&] { input.KeyDown("m"); });
  EXPECT_EQ(Money(), before + 10000);
  Frames(10);  // held down, not pressed again
  EXPECT_EQ(Money(), before + 10000);
}

TEST_F(CheatsTest, CreatureKeysWrapRoundTheTemplatesAtStageZero) {
  const int count = static_cast<int>(game().creatureTemplates.size());
  // With fewer than three templates the step from 1 to 2 would wrap or leave the list, and the
  // plain case would not be tested.
  ASSERT_GE(count, 3);
  struct Case {
    int from;
    const char* key;
    int to;
  };
  for (const Case c : {Case{0, "q", count - 1}, Case{count - 1, "w", 0}, Case{1, "w", 2}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.key);
    Data::SetCreature(c.from);
    Creature& target = *game().creatureTemplates[static_cast<size_t>(c.to)];
    // The target starts from stage 2, so finding it at 0 afterwards shows that the key reset it.
    target.SetStage(2);
    Key(c.key);
    Frames(90);
    EXPECT_EQ(Data::creature(), c.to);
    EXPECT_EQ(target.stage(), 0);
    ASSERT_NE(game().player, nullptr);
    EXPECT_EQ(game().player->creature->id, target.id);  // a new try with it
  }
}

TEST_F(CheatsTest, SizeButtonsStopAtOneAndFifty) {
  OpenMenu();
  const Camera& camera = *View::active()->cam;
  // The zoom is read from whichever field the camera's projection uses, the orthographic size or
  // the field of view.
  const auto lens = [&] {
    return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
  };
  struct Case {
    const char* button;
    int bound;
  };
  for (const Case c : {Case{"Size +", Cheats::kZoomMax}, Case{"Size -", Cheats::kZoomMin}}) {
    SCOPED_TRACE(c.button);
    // The click limit keeps a button that does nothing from looping forever, and the assertion
    // after it then reports the bound as not reached. The second case starts where the first
    // ended, at the upper bound, and walks all the way down.
    for (int i = 0; i < Cheats::kZoomMax && cheats().zoomSize != c.bound; ++i) Click(c.button);
    ASSERT_EQ(cheats().zoomSize, c.bound);
    EXPECT_EQ(lens(), static_cast<float>(c.bound));
    // One click past the bound must change neither the panel's number nor the camera.
    Click(c.button);
    EXPECT_EQ(cheats().zoomSize, c.bound);
    EXPECT_EQ(lens(), static_cast<float>(c.bound));
  }
}

class ChangeSpeedTest : public CheatsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChangeSpeedTest, FromAFreshStartSelectsOneAndAHalfFirst) {
  // Stored and applied together, so the panel opens in the state a launch with this speed would
  // leave.
  Data::SetSpeed(GetParam());  // stored, and applied as the game starts
  game().SetSpeed(GetParam());
  OpenMenu();
  const char* labels[] = {"1.5x speed", "2x speed", "normal speed"};
  const float scales[] = {1.5f, 2.f, 1.f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(labels[i]);
    // The caption changes with each click, so the button is found by its current text. After the
    // click it names the speed just set.
    Click(cheats().setSpeed);
    // The stored speed goes 1, 2, 0 over the three clicks, whichever of the three was stored at
    // the start.
    EXPECT_EQ(Data::speed(), (i + 1) % 3);
    EXPECT_EQ(Time::timeScale(), scales[i]);
    EXPECT_EQ(cheats().setSpeed, labels[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(StoredSpeeds, ChangeSpeedTest, ::testing::Values(0, 1, 2));

TEST_F(CheatsTest, MenuButtonsDoWhatTheySay) {
  OpenMenu();
  struct Case {
    std::string button;
    std::function<int()> measure;
    int change;
  };
  // Next comes before Back, so there is a world to go back from.
  const Case cases[] = {
      {"+10000 money", [this] { return Money(); }, 10000},
      {"+100 gems", [this] { return Gems(); }, 100},
      {"Day +1", [] { return Data::day(); }, 1},
      {"Next", [] { return Data::world(); }, 1},
      {"Back", [] { return Data::world(); }, -1},
      {"Next stage", [this] { return game().player->creature->stage(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const int before = c.measure();
    Click(c.button);
    // The wait is long enough for a new world to be built, and the stage is read from the player
    // of that moment.
    Frames(90);
    EXPECT_EQ(c.measure() - before, c.change);
  }
  for (int i = 0; i < 2; ++i) {
    // No group (-1) goes to 0, 0 to 1 and 1 back to 0. The caption carries the current group, so
    // both the label and the expected value are worked out before the click.
    const int next = (std::max(Analytics::group(), -1) + 1) % 2;
    Click("A/B Group " + std::to_string(Analytics::group()));
    EXPECT_EQ(Analytics::group(), next);
    EXPECT_TRUE(menu.Shows("A/B Group " + std::to_string(next)));
  }
}

TEST_F(CheatsTest, FlipsReadWhatTheyBecame) {
  OpenMenu();
  // Advertisements must be on at first, or finding them off after the next click would prove
  // nothing about creative mode.
  ASSERT_TRUE(Ad::on());
  // These captions give the present state, so clicking one that says off turns the thing on.
  Click("Creative off");
  EXPECT_TRUE(Data::creative());
  EXPECT_FALSE(cheats().hud->enabled());
  EXPECT_FALSE(Ad::on());  // creative mode takes the advertisements off
  EXPECT_TRUE(menu.Shows("Creative on"));
  EXPECT_TRUE(menu.Shows("Ads off"));
  Click("Creative on");
  EXPECT_TRUE(cheats().hud->enabled());
  EXPECT_FALSE(Ad::on());  // and leaves them off
  Click("Ads off");
  EXPECT_TRUE(Ad::on());
  EXPECT_TRUE(menu.Shows("Ads on"));

  // The eyes button works the other way round: its caption names what a click will bring.
  Click("old eyes");
  EXPECT_TRUE(World::oldEyes());
  EXPECT_TRUE(menu.Shows("new eyes"));
  Click("new eyes");
  EXPECT_FALSE(World::oldEyes());
}

TEST_F(CheatsTest, TheFrameRateCounterRoundsHalvesToEven) {
  OpenMenu();
  Click("Fps");
  EXPECT_TRUE(menu.Shown("fps"));
  EXPECT_TRUE(menu.Shows("60"));
  // A frame of 0.4 s makes 1 / 0.4 = 2.5, which rounding halves up would show as 3.
  rt.Step(0.4f);  // 2.5 frames a second
  EXPECT_EQ(cheats().fps, "2");
  Click("Hide");
  EXPECT_TRUE(menu.Shown("fps"));  // the counter stays without the menu
}

TEST_F(CheatsTest, UnlockAllCreaturesGivesEveryStageAndSlot) {
  ASSERT_NE(game().creatures, nullptr);
  Upgrade& upgrade = *game().upgrade;
  // Each track's bonus after the unlock: what it held plus every slot's bonus on it.
  std::map<UpgradeType, int> bonus = {{UpgradeType::Level, upgrade.level->bonus()},
                                      {UpgradeType::Damage, upgrade.damage->bonus()},
                                      {UpgradeType::Food, upgrade.food->bonus()}};
  const int damageBefore = bonus[UpgradeType::Damage];
  for (const Ref<CreatureButton>& slot : game().creatures->creatures)
    bonus[slot->bonusType] += slot->bonus;
  // If no slot gave a damage bonus, the damage comparison below would hold even when the button
  // did nothing.
  ASSERT_GT(bonus[UpgradeType::Damage], damageBefore) << "the shipped slots give some";
  OpenMenu();
  Click("Unlock all creatures");
  EXPECT_EQ(upgrade.level->bonus(), bonus[UpgradeType::Level]);
  EXPECT_EQ(upgrade.damage->bonus(), bonus[UpgradeType::Damage]);
  EXPECT_EQ(upgrade.food->bonus(), bonus[UpgradeType::Food]);
  for (const Ref<CreatureButton>& slot : game().creatures->creatures) {
    SCOPED_TRACE(slot->gameObject().name);
    ASSERT_TRUE(slot->icon && slot->buy);
    EXPECT_EQ(slot->icon->color, Color(1.f, 1.f, 1.f, 1.f)) << "the slot's look refreshed";
    EXPECT_FALSE(slot->buy->gameObject().activeSelf());
  }
  for (const Ref<Creature>& templ : game().creatureTemplates) {
    SCOPED_TRACE(templ->id);
    // The last stage equals the number of evolution counts, so a creature with three of them ends
    // at stage 3.
    EXPECT_EQ(templ->stage(), static_cast<int>(templ->evolvesCount.size()));
    EXPECT_GE(templ->stageMax(), templ->stage());
  }
  for (const Ref<CreatureButton>& slot : game().creatures->creatures)
    EXPECT_TRUE(slot->isUnlocked()) << slot->gameObject().name;
}

}  // namespace
}  // namespace hatch::testing
