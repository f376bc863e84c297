/*
 * Checks the walking legs at two levels. The first tests spawn whole creatures, evolve limbs onto
 * them and step frames to see when a foot leaves the ground, where it lands and how paired limbs
 * stay linked. The later ones build a bare chain of joints and call the IK solver directly, so its
 * geometry can be compared with numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include "creatures/IK.h"
#include "creatures/Leg.h"
#include "platform/physics/BoxCollider.h"
#include "tests/creatures/CreatureFixture.h"
#include "tests/support/ExpectNear.h"

namespace hatch::testing {
namespace {

using LegTest = CreatureFixture;

// A newt with its rear pair of legs, standing frozen until its feet have landed.
Leg& RearRightLeg(Character& c) {
  Creature& body = *c.creature;
  body.Evolve(false);  // leg:stubby on the rear chest
  return *body.chests.back()->right;
}

TEST_F(LegTest, AFootStepsOnceItTrailsFarEnoughSoonerWhileRunningAndTheOtherFootStands) {
  struct Case {
    const char* name;
    float speed;       // |direction|
    float distance;    // from the anchor, in step x chain lengths
    bool behind;       // the planted foot lies behind the anchor along the movement
    bool otherLanded;  // the opposite foot stands
    bool steps;
  };
  // The pairs of rows bracket the limits. Standing, the limit lies between 0.55 and 0.65 of the
  // reach; running with the other foot in the air, it lies between 0.9 and 1.25.
  const Case cases[] = {
      {"standing, 0.65", 0.f, 0.65f, true, true, true},
      {"standing, 0.55", 0.f, 0.55f, true, true, false},
      {"running, 0.9 behind, other standing", 1.f, 0.9f, true, true, true},
      {"running, 0.9 behind, other stepping", 1.f, 0.9f, true, false, false},
      {"running, 0.9 ahead", 1.f, 0.9f, false, true, false},
      {"running, 1.25 behind, other stepping", 1.f, 1.25f, true, false, true},
  };
  Character* c = Spawn("newt", Team::Player, Vec3(100.f, 0.f, 0.f), 10);
  Leg& leg = RearRightLeg(*c);
  Leg& other = *leg.opposite;
  Frames(60);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Stops the loop if the reset at the end of the previous case failed, since a foot still in
    // the air would make the next result meaningless.
    ASSERT_TRUE(leg.isLanded && other.isLanded);
    const Vec3 anchor = leg.anchor->position();
    const float reach = leg.step * leg.ik->length;
    c->direction = Vec3(0.f, 0.f, k.speed);
    // Movement is along +Z, so behind means a smaller z. With a reach of 2, a distance of 0.9
    // behind would put the foot at anchor z - 1.8.
    leg.footTarget = anchor + Vec3(0.f, 0.f, (k.behind ? -1.f : 1.f) * k.distance * reach);
    // The other foot sits exactly at its anchor, so it has no distance of its own to cover; only
    // its landed flag, forced below, varies between cases.
    other.footTarget = other.anchor->position();
    other.isLanded = k.otherLanded;
    Frames(1);
    EXPECT_EQ(!leg.isLanded, k.steps);
    // Let a step end, put the feet back under their anchors.
    c->direction = Vec3(0.f);
    other.isLanded = true;
    Frames(30);
    leg.footTarget = leg.anchor->position();
    Frames(1);
  }
}

TEST_F(LegTest, AStepLandsOnTheGroundBelowOrAtFootHeightWhenNoneIsWithinFiveUnits) {
  struct Case {
    const char* name;
    float groundTop;
    float landsAt;  // above world height 0, before the foot's own height
  };
  const Case cases[] = {{"ground up a little", 0.3f, 0.3f}, {"ground too far down", -3.5f, 0.f}};
  float x = 200.f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(20.f, 1.f, 20.f));
    // The box is 1 high and placed by its centre, hence half a unit below the wanted top: a top of
    // 0.3 needs a centre at -0.2.
    ground->transform().SetPosition(Vec3(x, k.groundTop - 0.5f, 0.f));
    Frames(2);
    Character* c = Spawn("newt", Team::Player, Vec3(x, 0.f, 0.f), 10);
    Leg& leg = RearRightLeg(*c);
    Frames(60);
    EXPECT_TRUE(leg.isLanded);
    EXPECT_NEAR(leg.footTarget.y, k.landsAt + leg.footHeight, 1e-3f);
    ExpectNear(leg.ik->end, leg.footTarget);
    // The grounds are 20 wide and stay in the scene, so moving 100 along x keeps the next newt
    // clear of the previous one's ground.
    x += 100.f;
  }
}

TEST_F(LegTest, AnArmThatMayNotStepFollowsItsFootTransform) {
  Character* c = Spawn("dino", Team::Player, Vec3(100.f, 0.f, 0.f), 10);
  Creature& body = *c->creature;
  body.StartEvolve(0, 2);  // legs, then the tiny arms
  const Leg& arm = *body.chests.front()->right;
  ASSERT_EQ(arm.type, OrganType::Arm);
  ASSERT_FALSE(arm.armCanStep);
  c->Toggle(true);
  for (int i = 0; i < 30; ++i) {
    // Walking would carry a stepping foot away from its anchor and make it lift, so staying landed
    // on each frame shows that the arm takes no steps.
    c->direction = Vec3(0.f, 0.f, 1.f);
    Frames(1);
    EXPECT_TRUE(arm.isLanded);
    ExpectNear(arm.ik->end, arm.foot->position(), 1e-4f);
  }
}

TEST_F(LegTest, ReplacingBothLimbsOfAPairKeepsThemEachOthersOpposite) {
  Character* c = Spawn("newt", Team::Player, Vec3(100.f, 0.f, 0.f), 10);
  Creature& body = *c->creature;
  body.StartEvolve(1, 2);  // legs: stubby at step 0; the next step swaps them for jointed
  const Chest& rear = *body.chests.back();
  const Leg* left = rear.left.get();
  ASSERT_EQ(body.evolves[body.index]->type, OrganType::Leg);
  body.Evolve(false);
  // Proves that the limb really was replaced; otherwise the link checks below would pass on the
  // old pair. The old pointer is only compared, never dereferenced.
  ASSERT_NE(rear.left.get(), left);
  EXPECT_EQ(rear.left->opposite.get(), rear.right.get());
  EXPECT_EQ(rear.right->opposite.get(), rear.left.get());
  EXPECT_TRUE(rear.left->isMirrored);
  EXPECT_FALSE(rear.right->isMirrored);
}

// A two-bone chain of unit bones along +Z, solved directly.
class Chain : public CreatureFixture {
 protected:
  void SetUp() override {
    CreatureFixture::SetUp();
    GameObject* hip = GameObject::Create("Hip");
    GameObject* upper = GameObject::Create("Upper", &hip->transform());
    GameObject* lower = GameObject::Create("Lower", &upper->transform());
    lower->transform().SetLocalPosition(Vec3(0.f, 0.f, 1.f));
    GameObject* ankle = GameObject::Create("Ankle", &lower->transform());
    ankle->transform().SetLocalPosition(Vec3(0.f, 0.f, 1.f));
    ik = hip->AddComponent<IK>();
    ik->joints = {&upper->transform(), &lower->transform(), &ankle->transform()};
    ik->weights = {1.f, 0.f};
    // Lengths are measured from the joints, so the list must be filled before this call. Three
    // joints give two bones.
    ik->UpdateLengths();
    ik->Awake();
  }
  IK* ik = nullptr;
};

TEST_F(Chain, MeasuresItsBonesAndReachesATargetInReachBendingTowardTheHint) {
  EXPECT_EQ(ik->lengths, (std::vector<float>{1.f, 1.f}));
  EXPECT_FLOAT_EQ(ik->baseLength, 2.f);
  // The target is 1.5 away and the chain reaches 2, so the knee must bend. With unit bones it sits
  // 0.75 along and sqrt(1 - 0.5625), about 0.66, to the side, hence the 0.5 bound below.
  ik->end = Vec3(0.f, 0.f, 1.5f);
  ik->hint = Vec3(0.f, 1.f, 0.75f);
  ik->Solve();
  ExpectNear(ik->joints[2]->position(), ik->end, 1e-4f);
  EXPECT_GT(ik->joints[1]->position().y, 0.5f) << "the knee bends toward the hint";
  EXPECT_NEAR(glm::length(ik->joints[1]->position()), 1.f, 1e-4f);
}

TEST_F(Chain, StraightensTowardATargetOutOfReach) {
  ik->transform().SetLocalScale(Vec3(2.f));  // bones of 2: the chain reaches 4
  // The target is sqrt(9 + 36), about 6.7, from the hip, beyond the reach of 4. The knee and ankle
  // should then lie on the straight line to it, at 2 and 4.
  ik->end = Vec3(3.f, 0.f, 6.f);
  ik->hint = Vec3(0.f, 1.f, 1.f);
  ik->Solve();
  const Vec3 way = glm::normalize(ik->end);
  EXPECT_FLOAT_EQ(ik->length, 4.f);
  ExpectNear(ik->joints[1]->position(), way * 2.f, 1e-3f);
  ExpectNear(ik->joints[2]->position(), way * 4.f, 1e-3f);
}

}  // namespace
}  // namespace hatch::testing
