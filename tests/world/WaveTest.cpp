/*
 * Checks how the world sizes its three enemy waves, builds them and sends them in. AutoLevel works
 * out counts and levels, while most wave tests set those directly through Spawn and then let
 * AddEnemies build everything at once. Later waves wait hidden until the wave before is dead and a
 * short delay has run, so the tests alternate kills with rt.Advance. Toggle and ResetEnemies are
 * then tried on waves already under way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "screens/Upgrade.h"
#include "screens/UpgradeButton.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/ShippedScene.h"
#include "world/World.h"

namespace hatch::testing {
namespace {

// The shipped scene's world, given the shipped enemy; the player waits in its egg.
class WaveTest : public ShippedScene {
 protected:
  void SetUp() override {
    ShippedScene::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // lines below would run on a scene that is not ready.
    if (HasFatalFailure()) return;
    world = Game::active()->world.get();
    ASSERT_NE(world, nullptr);
    world->enemyTemplate = Templates::Get("creatures/enemy")->GetComponent<Enemy>();
  }
  // Skips AutoLevel, so a test fixes the wave sizes itself. The default levels are those of world
  // 0 at difficulty 1.
  void Spawn(std::vector<int> counts, std::vector<int> levels = {9, 31, 91}) {
    world->enemyCounts = std::move(counts);
    world->enemyLevels = std::move(levels);
    world->AddEnemies();
  }
  // Includes dead and hidden enemies, in the order of world->enemies. The result is a separate
  // list, so callers can kill while looping over it.
  std::vector<Enemy*> Wave(int w) const {
    std::vector<Enemy*> out;
    for (const Ref<Enemy>& e : world->enemies)
      if (e->wave == w) out.push_back(e.get());
    return out;
  }
  // Two separate conditions: a waiting or dead enemy has an inactive object, while a frozen one is
  // shown but its component is disabled.
  static bool Chasing(const Enemy* e) { return e->gameObject().activeSelf() && e->enabled(); }
  Player& player() const { return *Game::active()->player; }

  World* world = nullptr;
};

TEST_F(WaveTest, AStageSplitsIntoTheLargerHalfTheSmallerHalfAndTheBoss) {
  // One of the n enemies is the boss and the rest are halved, the larger half first: 8 leaves 7,
  // split into 4 and 3. In a bonus world the 12 steps replace n, leaving 11, split into 6 and 5.
  struct Case {
    int n;
    bool isBonus;
    std::vector<int> counts;
  };
  // The newt lists 12 steps: a bonus world offers all of them.
  const Case cases[] = {
      {3, false, {1, 1, 1}}, {7, false, {3, 3, 1}}, {8, false, {4, 3, 1}}, {3, true, {6, 5, 1}}};
  Creature& body = *player().creature;
  ASSERT_EQ(body.evolves.size(), 12u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    body.evolvesCount = {c.n, 4, 5};
    world->isBonus = c.isBonus;
    world->AutoLevel();
    EXPECT_EQ(world->enemyCounts, c.counts);
  }
}

TEST_F(WaveTest, WaveLevelsCompoundInSinglePrecision) {
  struct Case {
    int world;
    float difficulty;
    std::vector<int> levels;
  };
  // 2: 200 × 2.1 + 51 + 30 is 500.99997 in floats, so × 1.5 rounds down to 751.
  const Case cases[] = {{0, 1.f, {9, 31, 91}}, {2, 1.5f, {45, 200, 751}}};
  Upgrade& upgrade = *Game::active()->upgrade;
  // Gives the three upgrade tracks the same known value, so the expected levels do not depend on
  // saved progress.
  for (UpgradeButton* track : {upgrade.level.get(), upgrade.damage.get(), upgrade.food.get()})
    track->addValue = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    Data::SetWorld(c.world);
    world->enemyDifficulty = c.difficulty;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world->GetWaveLevel(i), c.levels[i]) << "wave " << i;
    world->AutoLevel();
    EXPECT_EQ(world->enemyLevels, c.levels);
    // The cap is twice the boss's level, 182 in the first case and 1502 in the second.
    EXPECT_EQ(world->maxLevel(), c.levels[2] * 2);
  }
}

TEST_F(WaveTest, EveryWaveIsBuiltHiddenAndWaveZeroEntersOnARingAroundThePlayer) {
  // Away from the origin, so a ring centred on the world instead of the player would fail the
  // distance check.
  player().transform().SetPosition(Vec3(3.f, 0.f, 4.f));
  Spawn({3, 2, 1});
  ASSERT_EQ(world->enemies.size(), 6u);
  EXPECT_EQ(Game::active()->info->enemies, world->enemies) << "the HUD holds them, boss last";
  EXPECT_EQ(world->wave, 0);
  EXPECT_TRUE(world->enemiesAreActive);

  // The last of a wave gets its share plus the other half: 1.5 + 4.5 = 6 in wave 0, and 7.75 +
  // 15.5 = 23.25, so 23, in wave 1. The boss is alone and gets both halves, 91.
  struct Expected {
    int wave, level;
    float range;
  };
  // Half a wave's budget shared out (9 / 2 / 3 = 1.5 → 2; 7.75 → 8; 45.5 → 46), the other
  // half on the last of the wave; waves enter ever farther out.
  const Expected expected[] = {{0, 2, 18.f}, {0, 2, 20.f},  {0, 6, 22.f},
                               {1, 8, 24.f}, {1, 23, 27.f}, {2, 91, 30.f}};
  for (int g = 0; g < 6; ++g) {
    SCOPED_TRACE(g);
    const Enemy& e = *world->enemies[g];
    EXPECT_EQ(e.wave, expected[g].wave);
    EXPECT_EQ(e.startLevel, expected[g].level);
    EXPECT_EQ(e.level->value(), expected[g].level);
    EXPECT_NEAR(e.range, expected[g].range, 1e-4f);
    EXPECT_EQ(e.isBoss, g == 5);
    EXPECT_EQ(e.creature->index, g + 1) << "one step more than the enemy before";
    EXPECT_EQ(&e.transform().parent()->gameObject(), &world->gameObject());
    EXPECT_EQ(Chasing(&e), e.wave == 0);
  }
  std::vector<Enemy*> first = Wave(0);
  for (int i = 0; i < 3; ++i) {
    const Vec3 offset = first[i]->transform().position() - player().transform().position();
    EXPECT_NEAR(glm::length(Vec2(offset.x, offset.z)), first[i]->range, 1e-3f);
    // The index wraps from the last enemy to the first, where the difference can be negative.
    // Adding 360 before fmod brings it back into range: -240 becomes 120.
    const float turn = first[(i + 1) % 3]->angle - first[i]->angle;
    EXPECT_NEAR(std::fmod(turn + 360.f, 360.f), 120.f, 1e-3f) << "spread evenly";
  }
}

TEST_F(WaveTest, TheNextWaveEntersSixTenthsOfASecondAfterTheLastOfTheWaveBeforeDies) {
  Spawn({3, 2, 1});
  std::vector<Enemy*> first = Wave(0), second = Wave(1);
  // Killed while still hidden, so wave 1 will later enter with only one living enemy.
  second[0]->Kill();
  first[0]->Kill();
  first[1]->Kill();
  rt.Advance(1.f);
  EXPECT_EQ(world->wave, 0) << "a kill of a later wave, or while the wave lives, starts nothing";
  EXPECT_FALSE(second[1]->gameObject().activeSelf());

  first[2]->Kill();
  // The two advances bracket the delay: nothing has entered at 0.55 s, and the wave is in by 0.65
  // s.
  rt.Advance(0.55f);
  EXPECT_EQ(world->wave, 0);
  rt.Advance(0.1f);
  EXPECT_EQ(world->wave, 1);
  EXPECT_TRUE(Chasing(second[1]));
  EXPECT_FALSE(second[0]->gameObject().activeSelf()) << "the dead stay dead";
  EXPECT_FALSE(world->boss()->gameObject().activeSelf());

  // The other enemy of this wave died before it entered, so this single kill finishes the wave.
  second[1]->Kill();
  rt.Advance(0.7f);
  EXPECT_EQ(world->wave, 2);
  EXPECT_TRUE(Chasing(world->boss()));
}

TEST_F(WaveTest, AWaveWithNoEnemyIsPassedOver) {
  struct Case {
    std::vector<int> counts;
    int wave;  // fighting once wave 0 is dead
  };
  // In the last two cases wave 0 is empty, so the kill loop does nothing and the world must move
  // on without any death to trigger it.
  const Case cases[] = {{{1, 0, 1}, 2}, {{0, 1, 1}, 1}, {{0, 0, 1}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts[0] * 10 + c.counts[1]);
    // The cases share one world, so the enemies of the previous case are removed before new ones
    // are built.
    for (const Ref<Enemy>& e : world->enemies) ::hatch::Destroy(&e->gameObject());
    world->enemies.clear();
    Spawn(c.counts);
    for (Enemy* e : Wave(0)) e->Kill();
    rt.Advance(0.7f);
    EXPECT_EQ(world->wave, c.wave);
    for (Enemy* e : Wave(c.wave)) EXPECT_TRUE(Chasing(e));
  }
}

TEST_F(WaveTest, FreezingStopsEveryWaveAndAWaveThatEntersFrozenWaitsForTheRelease) {
  Spawn({2, 1, 1});
  world->Toggle(false);
  for (Enemy* e : Wave(0)) {
    EXPECT_FALSE(e->enabled());
    EXPECT_TRUE(e->body->isKinematic);
    EXPECT_FALSE(e->IsInvoking("SpeedUp"));
  }
  // Killed while frozen: the count of the dead and the delay to the next wave still run, and only
  // the entering enemy is held.
  for (Enemy* e : Wave(0)) e->Kill();
  rt.Advance(0.7f);
  ASSERT_EQ(world->wave, 1);
  Enemy& next = *Wave(1).front();
  EXPECT_TRUE(next.gameObject().activeSelf()) << "placed and shown";
  EXPECT_FALSE(next.enabled()) << "but frozen";

  world->Toggle(true);
  EXPECT_TRUE(Chasing(&next));
  EXPECT_TRUE(next.IsInvoking("SpeedUp"));
  EXPECT_FALSE(world->boss()->gameObject().activeSelf()) << "a later wave stays hidden";
}

TEST_F(WaveTest, AfterARevivalTheLivingOfTheWaveGetTheirLevelBackAndEnterAgain) {
  Spawn({2, 1, 1});
  Enemy& a = *Wave(0)[0];
  Enemy& b = *Wave(0)[1];
  b.Kill();
  // Moves both level and position away from their starting values, so the checks below pass only
  // if ResetEnemies restores them. Killing b alone keeps the wave from ending, since a still
  // lives.
  a.level->Add(40);
  a.transform().SetPosition(player().transform().position() + Vec3(1.f, 0.f, 0.f));
  world->ResetEnemies();
  EXPECT_EQ(a.level->value(), a.startLevel);
  const Vec3 offset = a.transform().position() - player().transform().position();
  EXPECT_NEAR(glm::length(Vec2(offset.x, offset.z)), a.range, 1e-3f);
  EXPECT_FALSE(b.gameObject().activeSelf());
}

}  // namespace
}  // namespace hatch::testing
