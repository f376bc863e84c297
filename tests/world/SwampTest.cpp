/*
 * Calls a creature sensor's trigger callbacks directly on swamp colliders and reads the
 * character's slowFactor after each step. The sensor must remember which swamps it is in, because
 * overlapping ones share that single factor. It goes back to 1 once the last swamp is gone,
 * whether by a trigger exit or by Clear.
 */
#include <gtest/gtest.h>

#include "creatures/Detect.h"
#include "creatures/Head.h"
#include "tests/world/EntityFixture.h"
#include "world/Swamp.h"

namespace hatch {
namespace {

const Vec3 kFar(100.f, 0.f, 0.f);

class SwampTest : public testing::EntityFixture {};

TEST_F(SwampTest, OverlappingSwampsSlowUntilTheLastIsLeftAtTheFirstOnesSlow) {
  Character* c = Spawn("newt", Team::Player, kFar, 3);
  Detect& sensor = *c->creature->head->detect;
  Swamp* first = Make<Swamp>("world/items/swamp/swamp", kFar);
  Swamp* second = Make<Swamp>("world/items/swamp/swamp", kFar + Vec3(1.f, 0.f, 0.f));
  // Differs from the 0.5 seen after entering the first swamp, so a factor of 0.25 would show that
  // the second had taken over.
  second->slow = 0.25f;

  sensor.OnTriggerEnter(*first->coll);
  EXPECT_FLOAT_EQ(c->slowFactor, 0.5f);
  sensor.OnTriggerEnter(*second->coll);
  EXPECT_FLOAT_EQ(c->slowFactor, 0.5f) << "the first swamp's slow";
  sensor.OnTriggerExit(*first->coll);
  EXPECT_FLOAT_EQ(c->slowFactor, 0.5f) << "still in the second";
  sensor.OnTriggerExit(*second->coll);
  EXPECT_FLOAT_EQ(c->slowFactor, 1.f);
}

TEST_F(SwampTest, NothingBreaksASwampAndCreaturesDoNotAttackIt) {
  Character* c = Spawn("newt", Team::Player, kFar, 3);
  // With zero damage a hit could leave health unchanged anyway, and the TakeDamage check below
  // would prove little.
  c->damage = 5;
  Swamp* swamp = Make<Swamp>("world/items/swamp/swamp", kFar + Vec3(0.f, 0.f, 1.f));
  ASSERT_TRUE(swamp->alive());
  EXPECT_FALSE(c->TryAttack(*swamp));
  EXPECT_FALSE(c->isAttacking);
  swamp->TakeDamage(c, swamp->transform().position());
  swamp->Kill(c);
  EXPECT_TRUE(swamp->alive());
  EXPECT_TRUE(swamp->coll->enabled());
}

// A tile refilled under a creature standing in its swamp takes the swamp away without the
// sensor seeing it leave: the creature must not stay slowed for good.
TEST_F(SwampTest, ASwampClearedFromUnderACreatureLetsItGo) {
  Character* c = Spawn("newt", Team::Player, kFar, 3);
  Detect& sensor = *c->creature->head->detect;
  Swamp* first = Make<Swamp>("world/items/swamp/swamp", kFar);
  Swamp* second = Make<Swamp>("world/items/swamp/swamp", kFar + Vec3(1.f, 0.f, 0.f));
  sensor.OnTriggerEnter(*first->coll);
  sensor.OnTriggerEnter(*second->coll);
  // No OnTriggerExit is sent here, so the sensor can learn of the loss only from the swamp itself.
  first->Clear();
  EXPECT_FLOAT_EQ(c->slowFactor, 0.5f) << "still in the second";
  second->Clear();
  EXPECT_FLOAT_EQ(c->slowFactor, 1.f);
  EXPECT_TRUE(sensor.entities.empty());
}

}  // namespace
}  // namespace hatch
