/*
 * Plays out bites, meals, growth and running with characters spawned from the shipped templates. A
 * test either calls TryAttack itself or switches characters on with Toggle and lets them act, then
 * steps frames until the outcome shows in level, alive and isAttacking. Time is counted in frames,
 * 60 to the second. Loops over cases destroy their characters and step a frame, so the next case
 * does not meet the last one's.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Effect.h"
#include "platform/render/ParticleSystem.h"
#include "tests/creatures/CreatureFixture.h"
#include "world/Food.h"

namespace hatch::testing {
namespace {

using CharacterTest = CreatureFixture;

const Vec3 kFar(100.f, 0.f, 0.f);
const Vec3 kBeside(101.5f, 0.f, 0.f);

// The levels are compared twice, at the decision and at the hit. In the last case 5 against 5
// starts the bite, the target grows to 8 before it lands, and the attacker stays at 5. A meal adds
// the target's level: 5 + 5 = 10.
TEST_F(CharacterTest, BitesWhatIsNotAboveItAndEatsItOnlyIfStillNotAboveAtTheHit) {
  struct Case {
    const char* name;
    int attacker, target;
    int growsBeforeHit;  // the target's level rises between the decision and the hit
    bool starts, eaten;
    int attackerAfter;
  };
  const Case cases[] = {
      {"equal levels", 5, 5, 0, true, true, 10},
      {"smaller target", 5, 2, 0, true, true, 7},
      {"bigger target", 5, 6, 0, false, false, 5},
      {"outgrows the attacker", 5, 5, 3, true, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character* a = Spawn("newt", Team::Player, kFar, c.attacker);
    Character* b = Spawn("croc", Team::Enemy, kBeside, c.target);
    Frames(1);
    ParticleSystem& sparks = *Effect::active()->hit;
    // The effect is shared between cases, so sparks left from the one before would count as a hit
    // here.
    sparks.Clear();
    EXPECT_EQ(a->TryAttack(*b), c.starts);
    EXPECT_EQ(a->isAttacking, c.starts);
    if (c.growsBeforeHit) b->level->Add(c.growsBeforeHit);
    int sparked = 0;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      // Keeps the highest count seen in the 1.5 seconds, since the sparks may have died out by the
      // last frame.
      sparked = std::max(sparked, sparks.particleCount());
    }
    EXPECT_FALSE(a->isAttacking);
    EXPECT_EQ(sparked > 0, c.starts) << "the bite lands whether or not it eats";
    EXPECT_EQ(b->alive, !c.eaten);
    EXPECT_EQ(b->gameObject().activeSelf(), !c.eaten);
    if (c.eaten) {
      EXPECT_EQ(b->transform().parent(), &world->transform());
    }
    EXPECT_EQ(a->level->value(), c.attackerAfter);
    a->Destroy();
    b->Destroy();
    Frames(1);
  }
}

TEST_F(CharacterTest, InContactTheBiggerOneEatsTheSmallerAndTheSmallerNeverBites) {
  Character* big = Spawn("newt", Team::Player, kFar, 6);
  Character* small = Spawn("croc", Team::Enemy, kBeside, 3);
  int kills = 0;
  // Counts calls, so a second kill of the same character would show as 2.
  small->onKill.AddListener([&](Character*) { ++kills; }, nullptr);
  big->Toggle(true);
  small->Toggle(true);
  bool smallAttacked = false;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    // Sampled after each frame, because an attack that began and ended within the two seconds
    // would leave no trace at the end. The bigger one finishes at 6 + 3 = 9.
    smallAttacked = smallAttacked || small->isAttacking;
  }
  EXPECT_FALSE(smallAttacked);
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(big->alive);
  EXPECT_EQ(big->level->value(), 9);
}

TEST_F(CharacterTest, BadFoodLowersTheLevelNeverBelowOneAndSlowsForThreeQuartersOfASecond) {
  struct Case {
    int level, after;
  };
  // With food at 3 and a value of -1 the meal costs 3 levels: 5 becomes 2, while 2 would become -1
  // and is held at 1.
  for (const Case c : {Case{5, 2}, Case{2, 1}}) {
    SCOPED_TRACE(c.level);
    Character* a = Spawn("newt", Team::Player, kFar, c.level);
    a->food = 3;
    auto* amanita = GameObject::Create("Amanita")->AddComponent<Food>();
    amanita->value = -1;
    a->Eat(*amanita);
    EXPECT_EQ(a->level->value(), c.after);
    // The creature's speed follows the level, so it is read after the meal; the factor of a half
    // comes on top of it.
    EXPECT_FLOAT_EQ(a->moveSpeed(), 0.5f * a->speedFactor * a->creature->speed);
    Frames(42);  // 0.7 s
    EXPECT_FLOAT_EQ(a->slowFactor, 0.5f);
    // Frames add up to 48 here. The slowdown of 0.75 s ends at frame 45, and the two checks stand
    // three frames before and after that.
    Frames(6);  // 0.8 s
    EXPECT_FLOAT_EQ(a->slowFactor, 1.f);
    a->Destroy();
    Frames(1);
  }
}

TEST_F(CharacterTest, ProgressMovesInWholeStepsOnceTheLevelDriftsAStepAway) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  const Creature& body = *a->creature;
  struct Step {
    int level;
    float progress;  // log2(1 + level / 40) in steps of 0.1
  };
  // The first change always applies; level 2 is less than a step from 0; 4 is 0.14 -> 0.1.
  const Step steps[] = {{1, 0.f}, {2, 0.f}, {4, 0.1f}, {9, 0.3f}, {40, 1.f}, {80, 1.f}};
  // One character goes through the whole list, so a level is judged against the progress the
  // previous one left. Level 9 gives log2(1.225) = 0.29, which rounds to 0.3; level 80 gives 1.58
  // and is held at 1.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    a->level->Set(s.level);
    EXPECT_NEAR(a->progress, s.progress, 1e-6f);
    EXPECT_NEAR(body.scale, body.scaleMin + s.progress * (body.scaleMax - body.scaleMin), 1e-5f);
    EXPECT_NEAR(body.speed, body.speedMin + s.progress * (body.speedMax - body.speedMin), 1e-5f);
  }
  // The checks above read body.scale with no frame in between. The transform is read only after
  // these frames, by when it must have arrived at the full scale.
  Frames(40);
  EXPECT_NEAR(a->creature->transform().localScale().x, body.scaleMax, 1e-4f);
}

TEST_F(CharacterTest, KillDuringAnAttackEndsItWithoutItsHitOrCompletion) {
  Character* a = Spawn("newt", Team::Player, kFar, 5);
  Character* b = Spawn("croc", Team::Enemy, kBeside, 5);
  int kills = 0;
  // Adds 100 for a wrong character, so a total of 1 means one call, and for a.
  a->onKill.AddListener([&](Character* killed) { kills += killed == a ? 1 : 100; }, nullptr);
  ASSERT_TRUE(a->TryAttack(*b));
  // Five frames in, the attack has begun but not landed. Left alone it would eat b, whose level is
  // equal, and raise a to 10.
  Frames(5);
  a->Kill();
  EXPECT_FALSE(a->isAttacking);
  EXPECT_FALSE(a->alive);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(kills, 1);
  Frames(90);
  EXPECT_TRUE(b->alive) << "the bite never landed";
  EXPECT_EQ(a->level->value(), 5);
  EXPECT_FALSE(a->isAttacking);
}

// An inactive character must keep its switched-off state: the component disabled and the body
// kinematic, out of the hands of the forces.
TEST_F(CharacterTest, ToggleOnAnInactiveCharacterDoesNothing) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  a->gameObject().SetActive(false);
  a->Toggle(true);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(a->body->isKinematic);
}

TEST_F(CharacterTest, RunsAtItsSpeedAndSwaysOnlyWhileMoving) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  a->Toggle(true);
  Frames(30);
  const float still = a->pivot->eulerAngles().y;
  Frames(17);
  EXPECT_NEAR(a->pivot->eulerAngles().y, still, 1e-3f) << "standing still does not sway";
  const Vec3 start = a->transform().position();
  float least = 1e9f, most = -1e9f;
  for (int i = 0; i < 60; ++i) {
    a->direction = Vec3(1.f, 0.f, 0.f);
    Frames(1);
    // Skips the first third of a second, in which the body is still turning towards its direction
    // and would widen the range of yaw.
    if (i < 20) continue;
    const float yaw = a->pivot->eulerAngles().y;
    least = std::min(least, yaw);
    most = std::max(most, yaw);
  }
  const float travelled = a->transform().position().x - start.x;
  // Sixty frames are one second, so the distance should be close to the speed itself; the
  // tolerance leaves room for getting under way.
  EXPECT_NEAR(travelled, a->moveSpeed(), 0.5f);  // about a second at full speed
  // Running along +x is a yaw of 90 degrees, so the sway may reach 30 to either side, yet must
  // span more than 4.
  EXPECT_GT(least, 60.f);
  EXPECT_LT(most, 120.f);
  EXPECT_GT(most - least, 4.f) << "a running body wags from side to side";
  a->direction = Vec3(0.f);
  const Vec3 v = a->body->velocity();
  Frames(2);
  EXPECT_GT(glm::length(a->body->velocity()), 0.5f * glm::length(v)) << "no input keeps going";
}

}  // namespace
}  // namespace hatch::testing
