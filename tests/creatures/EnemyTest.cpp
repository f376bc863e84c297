#include <gtest/gtest.h>

#include "core/Effect.h"
#include "creatures/Chest.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Level.h"
#include "platform/log/Log.h"
#include "platform/scene/OwnerScope.h"
#include "screens/BossFight.h"
#include "tests/creatures/CreatureFixture.h"
#include "world/Entity.h"
#include "world/Treasure.h"

namespace hatch::testing {
namespace {

// Enemies made the way the world makes them, from the shipped enemy, around the shipped
// scene's player in its egg.
class EnemyTest : public CreatureFixture {
 protected:
  Enemy& Make(const Enemy::Spawn& spawn, const std::string& kind = "newt") {
    const auto* templ = Templates::Get("creatures/enemy")->GetComponent<Enemy>();
    Enemy* enemy = Instantiate(*templ);
    enemy->Initialize(Kind(kind), spawn);
    return *enemy;
  }
  Player& player() { return *Game::active()->player; }
};

TEST_F(EnemyTest, LaterMembersOfAWaveStartSlowerAndStopLower) {
  struct Case {
    int index;
    float start, ceiling;
  };
  // The shipped step is 0.1: each place costs 0.2, down to the 0.1 floor and the ceiling of 1.
  const Case cases[] = {{0, 1.f, 1.5f}, {2, 0.6f, 1.1f}, {5, 0.1f, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Enemy& e = Make({.startLevel = 1, .range = 10.f, .index = c.index});
    EXPECT_FLOAT_EQ(e.startFactor, c.start);
    EXPECT_FLOAT_EQ(e.speedFactor, c.start);
    EXPECT_FLOAT_EQ(e.maxSpeedFactor, c.ceiling);
  }
}

TEST_F(EnemyTest, ItSpeedsUpEveryThirtySecondsUntilItsCeiling) {
  // Of the player's level, so it never bites while it runs.
  Enemy& e = Make({.startLevel = 1, .range = 40.f, .index = 2});
  e.Chase();
  rt.Advance(29.9f);
  EXPECT_FLOAT_EQ(e.speedFactor, 0.6f);
  rt.Advance(0.2f);
  EXPECT_NEAR(e.speedFactor, 0.7f, 1e-5f);
  EXPECT_NEAR(e.moveSpeed(), 0.7f * e.creature->speed, 1e-5f);
  while (e.speedFactor < e.maxSpeedFactor) e.SpeedUp();
  EXPECT_TRUE(e.IsInvoking("SpeedUp"));
  const float top = e.speedFactor;
  e.SpeedUp();
  EXPECT_EQ(e.speedFactor, top) << "at the ceiling";
  EXPECT_FALSE(e.IsInvoking("SpeedUp")) << "and the steps stop";

  e.Chase();  // a revival: from the start again
  EXPECT_FLOAT_EQ(e.speedFactor, 0.6f);
  EXPECT_TRUE(e.IsInvoking("SpeedUp"));
}

TEST_F(EnemyTest, ChaseTakesThePlayersStrengthAndEntersOnItsBearingFacingThePlayer) {
  struct Case {
    int playerDamage, damage;
  };
  const Case cases[] = {{1, 1}, {4, 3}, {5, 3}, {8, 6}};
  player().transform().SetPosition(Vec3(3.f, 0.f, 4.f));
  player().food = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerDamage);
    player().damage = c.playerDamage;
    Enemy& e = Make({.startLevel = 1, .range = 18.f, .angle = 90.f});
    int chased = 0;
    e.onChase.AddListener([&] { ++chased; }, nullptr);
    ASSERT_FALSE(e.gameObject().activeSelf()) << "built hidden";
    e.Chase();
    EXPECT_EQ(e.damage, c.damage);
    EXPECT_EQ(e.food, 3);
    EXPECT_EQ(chased, 1);
    EXPECT_TRUE(e.gameObject().activeSelf());
    EXPECT_TRUE(e.enabled());
    // 90° about up turns +x into −z; it stands as high as its legs lift it.
    const float height = e.creature->scale * e.creature->chests.front()->legHeight;
    ExpectNear(e.transform().position(), Vec3(3.f, height, 4.f - 18.f), 1e-4f);
    ExpectNear(e.transform().localEulerAngles(), Vec3(0.f), 1e-4f);
    ::hatch::Destroy(&e.gameObject());
  }
  Enemy& e = Make({.startLevel = 1, .range = 18.f, .angle = 90.f});
  e.Chase();
  Frame();
  // Straight at the player (the first physics step may nudge it a little off its bearing).
  ExpectNear(e.direction, Vec3(0.f, 0.f, 1.f), 0.05f);
  EXPECT_EQ(e.direction.y, 0.f);
  e.isAttacking = true;
  Frame();
  EXPECT_EQ(e.direction, Vec3(0.f)) << "it stands while it attacks";
}

TEST_F(EnemyTest, TheBossIsBiggerWearsItsBadgeForwardAndEvolvesFromItsWorldsStage) {
  struct Case {
    int world;
    bool isBoss;
    int index;  // steps taken: the stages before world mod 3, then `evolve`
  };
  const Case cases[] = {{0, false, 2}, {0, true, 2}, {4, true, 3 + 2}};
  const Creature& kind = Kind("newt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world * 10 + c.isBoss);
    Data::SetWorld(c.world);
    Enemy& e = Make({.evolve = 2, .startLevel = 7, .range = 30.f, .isBoss = c.isBoss});
    const float factor = c.isBoss ? 1.5f : 1.f;
    EXPECT_FLOAT_EQ(e.creature->scaleMin, kind.scaleMin * factor);
    EXPECT_FLOAT_EQ(e.creature->scaleMax, kind.scaleMax * factor);
    EXPECT_FLOAT_EQ(e.level->transform().localPosition().z, c.isBoss ? 1.f : 0.f);
    EXPECT_EQ(e.creature->index, c.index);
    EXPECT_EQ(e.level->value(), 7);
    EXPECT_FALSE(e.gameObject().activeSelf());
    for (const Ref<MeshRenderer>& model : e.creature->models)
      EXPECT_FLOAT_EQ(model->glow(), Effect::active()->enemyGlowOff.GetFloat("_Glow"));
  }
}

TEST_F(EnemyTest, TheBossNeverBitesItsTouchOpensTheFight) {
  Enemy& boss = Make({.startLevel = 50, .range = 30.f, .isBoss = true});
  boss.Chase();
  player().level->Set(1);
  ASSERT_FALSE(Game::active()->bossFight->shown());
  EXPECT_FALSE(boss.TryAttack(player()));
  EXPECT_FALSE(boss.isAttacking);
  EXPECT_TRUE(Game::active()->bossFight->shown());
}

TEST_F(EnemyTest, AnEnemyBitesOnlyAPlayerOfALowerLevelAndLeavesTreasureAlone) {
  struct Case {
    int playerLevel;
    bool bites;
  };
  const Case cases[] = {{4, true}, {5, false}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerLevel);
    Enemy& e = Make({.startLevel = 5, .range = 10.f});
    e.Chase();
    player().level->Set(c.playerLevel);
    EXPECT_EQ(e.TryAttack(player()), c.bites);
    EXPECT_EQ(e.isAttacking, c.bites);
    ::hatch::Destroy(&e.gameObject());
  }
  // A character of its own level that is not the player is fair game.
  Enemy& e = Make({.startLevel = 5, .range = 10.f});
  e.Chase();
  Character* rival = Spawn("frog", Team::Player, Vec3(100.f, 0.f, 0.f), 5);
  rival->type = Team::Enemy;  // not the player's team, so not "the player"
  EXPECT_TRUE(e.TryAttack(*rival));

  LogCapture log;  // bare health bars, with no parts to draw
  auto entity = [](auto* component) -> Entity& {
    component->health =
        GameObject::Create("Bar", &component->transform())->template AddComponent<Progress>();
    component->healthMax = 3;
    component->noTakeDamage = true;  // finished at once: no attack needed to tell
    component->Awake();
    return *component;
  };
  Enemy& other = Make({.startLevel = 5, .range = 10.f});
  other.Chase();
  Entity& chest = entity(GameObject::Create("Chest")->AddComponent<Treasure>());
  Entity& stone = entity(GameObject::Create("Stone")->AddComponent<Entity>());
  EXPECT_FALSE(other.TryAttack(chest));
  EXPECT_TRUE(chest.alive());
  EXPECT_TRUE(other.TryAttack(stone));
}

TEST_F(EnemyTest, ItsBadgeTurnsGreenWhileThePlayerMayEatItAndStopsListeningWhenDead) {
  player().level->Set(5);
  Enemy& e = Make({.startLevel = 10, .range = 10.f});
  const Level& badge = *e.level;
  auto lesser = [&] { return badge.back->color == badge.lesser; };
  auto greater = [&] { return badge.back->color == badge.greater; };
  EXPECT_TRUE(greater());
  player().level->Set(10);
  EXPECT_TRUE(lesser()) << "equal levels: the player may eat it";
  player().level->Set(9);
  EXPECT_TRUE(greater());
  e.level->Add(-1);
  EXPECT_TRUE(lesser()) << "its own level counts too";
  e.Chase();
  e.Kill();
  player().level->Set(1);
  EXPECT_TRUE(lesser()) << "a dead enemy's badge no longer follows the player";
  EXPECT_FALSE(e.IsInvoking("SpeedUp"));
}

// The world builds enemies from inside the player's hatch callback; what an enemy subscribes
// is its own all the same, and outlives the player.
TEST_F(EnemyTest, WhatAnEnemySubscribesIsItsOwnWhoeverBuildsIt) {
  Enemy* e = nullptr;
  {
    OwnerScope scope(&player());
    e = &Make({.startLevel = 1, .range = 10.f});
  }
  player().Destroy();
  Frame();
  e->Chase();
  const float before = e->progress;
  e->level->Set(40);
  EXPECT_GT(e->progress, before) << "it still grows with its level";
}

}  // namespace
}  // namespace hatch::testing
