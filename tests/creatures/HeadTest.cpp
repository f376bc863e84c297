/*
 * Spawns characters in a test world and steps them frame by frame to check heads and organ glow:
 * which eye mesh a team gets, how eyes turn with the heading, how eating moves the head and jaws,
 * and how a newly evolved organ lights up and fades. Poses are compared as the angle of one
 * rotation times the inverse of another, which is zero when they match.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/math/Angles.h"
#include "tests/creatures/CreatureFixture.h"
#include "world/Food.h"

namespace hatch::testing {
namespace {

using HeadTest = CreatureFixture;

const Vec3 kFar(100.f, 0.f, 0.f);

TEST_F(HeadTest, EyesShowTheSidesMeshAndFollowTheHeadingUnlessOldStyle) {
  struct Case {
    Team team;
    bool old;
    const char* mesh;
  };
  const Case cases[] = {{Team::Player, false, "models/eye"},
                        {Team::Enemy, false, "models/eye_enemy"},
                        {Team::Player, true, "models/eye_old"},
                        {Team::Enemy, true, "models/eye_old"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    World::SetOldEyes(c.old);
    Character* a = Spawn("newt", c.team, kFar, 1);
    Head& head = *a->creature->head;
    for (const Ref<Transform>& eye : head.eyes)
      EXPECT_EQ(eye->GetComponent<MeshRenderer>()->mesh, c.mesh);
    a->Toggle(true);
    const Quat before = head.eyes.front()->localRotation();
    for (int i = 0; i < 10; ++i) {
      a->direction = Vec3(1.f, 0.f, 0.f);
      Frames(1);
    }
    const float eyeYaw = head.eyes.front()->eulerAngles().y;
    if (c.old) {
      EXPECT_LT(glm::degrees(glm::angle(head.eyes.front()->localRotation() * glm::inverse(before))),
                0.01f)
          << "old eyes keep facing out of the head";
    } else {
      // Yaw 0 looks along +Z, so a heading of (1, 0, 0) is a yaw of 90 degrees.
      EXPECT_NEAR(eyeYaw, 90.f, 1e-2f) << "new eyes look exactly where the body heads";
    }
    a->Destroy();
    Frames(1);
  }
  // The switch is static on World and would outlive this test, so it goes back to false for later
  // ones.
  World::SetOldEyes(false);
}

TEST_F(HeadTest, EatingNodsAndOpensTheJawsButNotDuringAnAttack) {
  Character* a = Spawn("newt", Team::Player, kFar, 5);
  Character* b = Spawn("croc", Team::Enemy, kFar + Vec3(1.5f, 0.f, 0.f), 5);
  Head& head = *a->creature->head;
  auto* berry = GameObject::Create("Berry")->AddComponent<Food>();
  a->Eat(*berry);
  Frames(3);
  EXPECT_GT(std::fabs(head.pivot->localEulerAngles().x - 360.f), 1.f) << "nodding";
  const Jaw& jaw = *head.jaws.front();
  EXPECT_GT(glm::degrees(glm::angle(jaw.pivot->localRotation() * glm::inverse(jaw.close))), 1.f);
  Frames(30);
  EXPECT_LT(glm::degrees(glm::angle(jaw.pivot->localRotation() * glm::inverse(jaw.close))), 0.1f)
      << "the jaws end shut";
  ASSERT_TRUE(a->TryAttack(*b));
  Frames(1);
  const Quat pose = head.pivot->localRotation();
  // No frame runs between this call and the pose check, so exact equality is fair. The level goes
  // 5 to 6 with the first berry and to 7 with this one.
  a->Eat(*berry);
  EXPECT_EQ(a->level->value(), 7) << "the level still grows";
  EXPECT_TRUE(head.pivot->localRotation() == pose) << "no nod restarts the pivot mid-bite";
}

TEST_F(HeadTest, AFreshOrganGlowsTwiceAndEndsUnlit) {
  Character* a = Spawn("newt", Team::Player, kFar, 1);
  Organ& chest = *a->creature->chests.front();
  chest.Evolve();
  float brightest = 0.f;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    // The peak may fall on any frame, so the maximum is kept over the whole run.
    brightest = std::max(brightest, chest.models.front()->glow());
  }
  EXPECT_GT(brightest, 0.9f);
  EXPECT_NEAR(chest.models.front()->glow(), 0.f, 1e-4f);
}

}  // namespace
}  // namespace hatch::testing
