/*
 * Checks the boosts lying in a world: who can take them, which quotas and reports they touch, and
 * what a magnet does for its player once eaten. BoostTest evens out upgrades and difficulty so
 * that levels are simple sums; MagnetTest builds on it and waits until the player is in play. The
 * tests move the clock by hand, so they can look at the countdown just before and just after a
 * tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "creatures/Player.h"
#include "screens/Upgrade.h"
#include "screens/UpgradeButton.h"
#include "tests/world/EntityFixture.h"
#include "world/LevelUp.h"
#include "world/Magnet.h"
#include "world/MagnetDetect.h"

namespace hatch {
namespace {

const Vec3 kFar(100.f, 0.f, 0.f);

// World 0 with every upgrade step at 1 and plain difficulty.
class BoostTest : public testing::EntityFixture {
 protected:
  void SetUp() override {
    EntityFixture::SetUp();
    // A fatal failure in the base's SetUp() returns from that function alone; without this check
    // the lines below would go on with pointers it may have left unset.
    if (HasFatalFailure()) return;
    Upgrade& upgrade = *Game::active()->upgrade;
    for (UpgradeButton* track : {upgrade.level.get(), upgrade.damage.get(), upgrade.food.get()})
      track->addValue = 1;
    world->enemyDifficulty = 1.f;
  }
  // A text under a hidden parent counts as hidden too.
  static bool Shown(const Ref<WorldText>& text) { return text->gameObject().activeInHierarchy(); }
};

TEST_F(BoostTest, ALevelUpInWorldZeroShowsPlusNineAndAddsNine) {
  Character* taker = Spawn("newt", Team::Player, kFar, 2);
  LevelUp* boost = Make<LevelUp>("world/items/common/levelup", kFar + Vec3(0.f, 0.f, 1.5f));
  EXPECT_EQ(boost->label->text, "+9");
  EXPECT_TRUE(Shown(boost->label));
  EXPECT_TRUE(taker->TryAttack(*boost)) << "taken at once, no health to bite through";
  rt.Advance(1.f);
  EXPECT_EQ(taker->level->value(), 2 + 9);
  EXPECT_FALSE(Shown(boost->label));
}

TEST_F(BoostTest, OnlyTheWorldsOwnBoostsCountTowardItsQuotas) {
  struct Case {
    const char* path;
    const char* report;
    bool useCount;
    int quotaChange;
  };
  // The two rows of a kind differ in useCount alone: without it the maximum and the count stay as
  // they are.
  const Case cases[] = {
      {"world/items/common/levelup", "Boost:LevelUp:World000", true, -1},
      {"world/items/common/levelup", "Boost:LevelUp:World000", false, 0},
      {"world/items/common/magnet", "Boost:Magnet:World000", true, -1},
      {"world/items/common/magnet", "Boost:Magnet:World000", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.useCount ? " placed" : " bought"));
    // Reported() wants exactly one report of a name, and the row before may have left one of the
    // same name.
    events.clear();
    const int before[] = {world->levelUpMax, world->levelUpCount, world->magnetMax,
                          world->magnetCount};
    Character* enemy = Spawn("newt", Team::Enemy, kFar, 50);
    Character* taker = Spawn("newt", Team::Player, kFar, 2);
    Boost* boost = Make<Boost>(c.path, kFar + Vec3(0.f, 0.f, 1.5f));
    boost->useCount = c.useCount;
    // The same boost is tried by the enemy first, so the checks in between show that this changed
    // nothing before the taker gets it.
    boost->Kill(enemy);
    EXPECT_TRUE(boost->coll->enabled()) << "an enemy cannot take a boost";
    EXPECT_TRUE(events.empty());
    boost->Kill(taker);
    // The counters are compared after both Kill() and Clear(), so the change of one is what the
    // two do together.
    boost->Clear();
    const bool isMagnet = boost->type == ItemType::BoostMagnet;
    EXPECT_EQ(world->levelUpMax, before[0] + (isMagnet ? 0 : c.quotaChange));
    EXPECT_EQ(world->levelUpCount, before[1] + (isMagnet ? 0 : c.quotaChange));
    EXPECT_EQ(world->magnetMax, before[2] + (isMagnet ? c.quotaChange : 0));
    EXPECT_EQ(world->magnetCount, before[3] + (isMagnet ? c.quotaChange : 0));
    // A boost that does not count is reported as well, with the value 0. No report at all would
    // give NaN, which equals nothing.
    EXPECT_EQ(Reported(c.report), c.useCount ? 1.0 : 0.0);
    // The next row spawns its own pair at the same spot, so this one has to go.
    enemy->Destroy();
    taker->Destroy();
    Frames(1);
  }
}

// The hatched player and its magnet.
class MagnetTest : public BoostTest {
 protected:
  void SetUp() override {
    BoostTest::SetUp();
    if (HasFatalFailure()) return;
    Game::active()->Play();
    // Time for the player to hatch; it has to be enabled before the tests use it.
    rt.Advance(2.5f);
    player = Game::active()->player.get();
    ASSERT_TRUE(player->enabled());
    magnet = player->gameObject().GetComponentInChildren<MagnetDetect>();
    ASSERT_NE(magnet, nullptr);
  }
  // Both signs have to agree for a yes, so a no means that at least one of them is off.
  bool On() const { return magnet->coll->enabled() && Shown(magnet->timer); }
  const std::string& Time() const { return magnet->timer->text; }

  Player* player = nullptr;
  MagnetDetect* magnet = nullptr;
};

TEST_F(MagnetTest, EatingAMagnetCountsThirtySecondsDown) {
  EXPECT_FALSE(On());
  Magnet* boost = Make<Magnet>("world/items/common/magnet",
                               player->transform().position() + Vec3(0.f, 0.f, 20.f));
  EXPECT_EQ(boost->label->text, "00:30");
  boost->Kill(player);
  rt.Advance(0.5f);  // the spark is swallowed after 0.25 s
  ASSERT_TRUE(On());
  EXPECT_TRUE(magnet->particles->isPlaying());
  EXPECT_EQ(Time(), "00:30");
  rt.Advance(1.f);
  EXPECT_EQ(Time(), "00:29");
  // Ticks fall near 0.25 s, 1.25 s and so on, and the clock stands at 1.5 s. At 29.5 s the tick at
  // 29.25 s has left one second; the tick at 30.25 s ends it.
  rt.Advance(28.f);
  EXPECT_EQ(Time(), "00:01");
  EXPECT_TRUE(On());
  rt.Advance(1.f);
  EXPECT_FALSE(On()) << "off at the 31st tick";
  EXPECT_FALSE(magnet->particles->isPlaying());
}

TEST_F(MagnetTest, ASecondMagnetRestartsTheCountdown) {
  magnet->Activate(30);
  rt.Advance(10.5f);
  EXPECT_EQ(Time(), "00:20");
  magnet->Activate(30);
  EXPECT_EQ(Time(), "00:30");
  // 11.1 s after the first magnet: a tick left over from its countdown would have come at 11 s and
  // shown 00:29.
  rt.Advance(0.6f);
  EXPECT_EQ(Time(), "00:30") << "one tick a second, from the second magnet on";
  rt.Advance(29.f);
  EXPECT_EQ(Time(), "00:01");
  EXPECT_TRUE(On());
  rt.Advance(1.f);
  EXPECT_FALSE(On());
}

TEST_F(MagnetTest, TheCountdownHoldsWhileThePlayerIsFrozen) {
  magnet->Activate(30);
  rt.Advance(0.5f);
  player->Toggle(false);
  // Five seconds pass, but afterwards a single tick is made up, not five.
  rt.Advance(5.f);
  EXPECT_EQ(Time(), "00:30");
  EXPECT_TRUE(On());
  player->Toggle(true);
  EXPECT_EQ(Time(), "00:29") << "the first tick comes at once";
  // The next ticks come one and two seconds after the thaw, so 1.5 s holds just one more.
  rt.Advance(1.5f);
  EXPECT_EQ(Time(), "00:28");
}

TEST_F(MagnetTest, ItBreaksItemsOfItsKindsInReachAndPullsTheirFood) {
  player->transform().SetPosition(kFar);  // away from the playground's own items
  const Vec3 at = kFar;
  Item* bush = Make<Item>("playground/bush", at + Vec3(2.f, 0.f, 0.f));
  Item* chest = Make<Item>("world/items/common/treasure", at + Vec3(-2.f, 0.f, 0.f));
  Item* farBush = Make<Item>("playground/bush", at + Vec3(0.f, 0.f, 12.f));
  // Level and berries are noted before the magnet starts, as it changes both.
  const int level = player->level->value();
  int berries = 0;  // a refilled bush may show one fewer
  for (const Ref<Food>& food : bush->foods) berries += food->gameObject().activeSelf();
  magnet->Activate(30);
  rt.Advance(1.5f);
  EXPECT_FALSE(bush->coll->enabled()) << "broken";
  EXPECT_TRUE(chest->coll->enabled()) << "not a kind it takes";
  EXPECT_TRUE(farBush->coll->enabled()) << "out of reach";
  EXPECT_EQ(player->level->value(), level + berries * player->food) << "its berries pulled in";
}

// A bush with a bug in plain view: the bug's catch volume comes into reach with the bush, and
// the bush, once broken, is not broken again.
TEST_F(MagnetTest, AnItemBrokenByTheMagnetIsBrokenOnce) {
  player->transform().SetPosition(kFar);
  Item* bush = Make<Item>("world/items/field/bug_bush", kFar + Vec3(2.f, 0.f, 0.f));
  int kills = 0;
  // The collider cannot tell one break from two, so the calls are counted.
  bush->onKill.AddListener([&kills](Entity*) { ++kills; }, nullptr);
  magnet->Activate(30);
  rt.Advance(1.5f);
  EXPECT_FALSE(bush->coll->enabled()) << "broken";
  EXPECT_EQ(kills, 1);
}

}  // namespace
}  // namespace hatch
