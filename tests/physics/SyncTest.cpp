// What each step hands to Bullet: only colliders that moved or changed, yet every change
// is seen.
#include <functional>

#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {
namespace {

class Sync : public PhysicsTest {
 protected:
  Sync() {
    for (int i = 0; i < 20; ++i) rocks.push_back(Box(Object("rock", {2.f * i, 0, 0}), Vec3(1.f)));
  }
  PhysicsWorld& world() { return rt.loop().Get<PhysicsWorld>(); }
  float TopAt(float x, float z = 0) {
    RaycastHit hit;
    return Physics::Raycast({x, 5, z}, {0, -1, 0}, 10, Layers::kAllLayers, hit) ? hit.point.y
                                                                                : -1.f;
  }
  std::vector<BoxCollider*> rocks;
};

TEST_F(Sync, StillStaticsAreLeftAloneAndAMovedOneIsSeenWhereItIs) {
  Fixed(2);
  EXPECT_EQ(world().pushedColliders(), 0);
  rocks[3]->transform().SetPosition({6, 1, 0});
  Fixed(1);
  EXPECT_EQ(world().pushedColliders(), 1);
  EXPECT_NEAR(TopAt(6), 1.5f, 1e-4f);
  Fixed(1);
  EXPECT_EQ(world().pushedColliders(), 0);
}

TEST_F(Sync, AStaticReshapedOrSetInPlaceIsPushedOnlyWhenItChanged) {
  Fixed(2);
  rocks[5]->SetSize({1, 3, 1});
  Fixed(1);
  EXPECT_EQ(world().pushedColliders(), 1);
  EXPECT_NEAR(TopAt(10), 1.5f, 1e-4f);
  rocks[6]->transform().SetPosition(rocks[6]->transform().position());
  Fixed(1);
  EXPECT_EQ(world().pushedColliders(), 0);
}

TEST_F(Sync, ASleepingBodysCollidersAreLeftAlone) {
  Box(Object("ground", {0, -0.5f, 0}), {40, 1, 40});
  GameObject* ball = Object("ball", {0, 0.5f, 3});
  Rigidbody* rb = Body(ball, false, true);
  Sphere(ball, 0.5f);
  Sphere(Object("nose", {0, 0.5f, 3.5f}, &ball->transform()), 0.2f, true);
  Fixed(200);
  ASSERT_TRUE(rb->IsSleeping());
  EXPECT_EQ(world().pushedColliders(), 0);
}

// Statics are only looked at when told: each setter, and a move of the object or of one
// above it, must reach the world.
TEST_F(Sync, EveryWayOfChangingAStaticIsSeen) {
  struct Case {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    std::function<void(Collider&)> change;
    float topBefore, topAfter;  // seen by a ray straight down at x = 1, between two rocks
  };
  auto box = [](GameObject* go) { return go->AddComponent<BoxCollider>(); };
  auto sphere = [](GameObject* go) { return go->AddComponent<SphereCollider>(); };
  auto capsule = [](GameObject* go) { return go->AddComponent<CapsuleCollider>(); };
  const std::vector<Case> cases = {
      {"box size", box,
       [](Collider& c) {
         static_cast<BoxCollider&>(c).SetSize({1, 3, 1});
       },
       0.5f, 1.5f},
      {"centre", box,
       [](Collider& c) {
         c.SetCenter({0, 1, 0});
       },
       0.5f, 1.5f},
      {"sphere radius", sphere, [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(2); },
       0.5f, 2.f},
      {"capsule height", capsule,
       [](Collider& c) { static_cast<CapsuleCollider&>(c).SetHeight(4); }, 1.f, 2.f},
      {"capsule direction", capsule,
       [](Collider& c) { static_cast<CapsuleCollider&>(c).SetDirection(0); }, 1.f, 0.5f},
      {"made a trigger (rays pass through)", box, [](Collider& c) { c.SetTrigger(true); }, 0.5f,
       -1.f},
      {"parent moved", box,
       [](Collider& c) {
         c.transform().parent()->SetPosition({1, 2, 0});
       },
       0.5f, 2.5f},
      {"parent scaled", box,
       [](Collider& c) {
         c.transform().parent()->SetLocalScale({1, 3, 1});
       },
       0.5f, 1.5f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameObject* holder = Object("holder", {1, 0, 0});
    Collider* c = test.make(Object("thing", {1, 0, 0}, &holder->transform()));
    Fixed(2);
    EXPECT_NEAR(TopAt(1), test.topBefore, 5e-3f);  // a ray meets a curve within a margin
    test.change(*c);
    Fixed(1);
    EXPECT_NEAR(TopAt(1), test.topAfter, 5e-3f);
    Fixed(1);
    EXPECT_EQ(world().pushedColliders(), 0);
    Destroy(holder);
    Fixed(1);
  }
}

// A pooled object keeps its Bullet side while switched off; back on, it must be whole again
// wherever it is and whatever it has become.
TEST_F(Sync, AColliderSwitchedOffAndOnAgainStillCollidesAndTriggers) {
  GameObject* sensor = Object("sensor", {0, 0, 5});
  Listen(sensor);
  Body(sensor, true);
  SphereCollider* sensorShape = Sphere(sensor, 0.5f, true);
  GameObject* crate = Object("crate", {0, 0, 5});
  Listen(crate);
  BoxCollider* crateShape = Box(crate, Vec3(1.f));
  Fixed(1);
  EXPECT_EQ(Take("crate"), (Lines{"crate enter sensor"}));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    crateShape->SetEnabled(false);
    sensorShape->SetEnabled(false);
    Fixed(1);
    EXPECT_EQ(Take("crate"), (Lines{"crate exit sensor"})) << "exits as it goes";
    crate->transform().SetPosition({0, 0, 5.f + 2 * (round + 1)});
    sensor->transform().SetPosition(crate->transform().position());
    crateShape->SetEnabled(true);
    sensorShape->SetEnabled(true);
    Fixed(1);
    EXPECT_EQ(Take("crate"), (Lines{"crate enter sensor"}));
    EXPECT_NEAR(TopAt(0, 5.f + 2 * round), -1.f, 1e-4f) << "nothing left where it was";
    EXPECT_NEAR(TopAt(0, 5.f + 2 * (round + 1)), 0.5f, 1e-4f);
  }
  // Back on as part of a body: it falls with it and lands on the rocks.
  crateShape->SetEnabled(false);
  crate->transform().SetPosition({0, 3, 0});
  Body(crate, false, true);
  crateShape->SetEnabled(true);
  Fixed(100);
  EXPECT_EQ(crateShape->attachedRigidbody(), crate->GetComponent<Rigidbody>());
  EXPECT_NEAR(crate->transform().position().y, 1.f, 0.05f);
  EXPECT_NEAR(TopAt(0), 1.5f, 0.05f);
}

// A body's limbs ride along with it unpushed while the body alone moves; a limb moved or
// scaled in the body, or the body rescaled, must still be seen where it is.
TEST_F(Sync, AMovingBodysLimbIsSeenWhereverItIsMovedInTheBody) {
  struct Case {
    const char* name;
    std::function<void(GameObject& creature, GameObject& limb)> change;
  };
  const std::vector<Case> cases = {
      {"limb raised",
       [](GameObject&, GameObject& limb) {
         limb.transform().SetLocalPosition({0, 1, 0});
       }},
      {"limb turned",
       [](GameObject&, GameObject& limb) {
         limb.transform().SetLocalRotation(glm::angleAxis(0.7f, Vec3(1, 0, 0)));
       }},
      {"limb scaled",
       [](GameObject&, GameObject& limb) { limb.transform().SetLocalScale(Vec3(2)); }},
      {"body scaled",
       [](GameObject& creature, GameObject&) { creature.transform().SetLocalScale(Vec3(2)); }},
      {"limb raised, then the body teleported",
       [](GameObject& creature, GameObject& limb) {
         limb.transform().SetLocalPosition({0, 1, 0});
         creature.transform().SetPosition({5, 3, 0});
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameObject* creature = Object("creature", {0, 3, 0});
    Body(creature, false);
    creature->AddComponent<Driver>()->velocity = {0, 0, 1};
    GameObject* limb = Object("limb", {0, 3, 0.5f}, &creature->transform());
    Box(limb, {0.5f, 0.5f, 0.5f});
    Fixed(3);
    EXPECT_EQ(world().pushedColliders(), 0) << "carried by the body alone";
    test.change(*creature, *limb);
    Fixed(1);
    // A ray straight down through the box's centre meets its top face, tilted or not.
    const Transform& t = limb->transform();
    const Vec3 centre = t.position();
    const float top = centre.y + 0.25f * t.lossyScale().y / t.up().y;
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({centre.x, 20, centre.z}, {0, -1, 0}, 40, Layers::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, top, 0.01f);
    Destroy(creature);
    Fixed(1);
  }
}

// A body whose one child collider is reshaped while another moves in the same step: the
// body's bounds are read before its compound is rebuilt, so the old shape must still live.
TEST_F(Sync, AChildReshapedWhileItsSiblingMovesKeepsTheBodyWhole) {
  GameObject* creature = Object("creature", {0, 3, 4});
  Body(creature, true);
  SphereCollider* chest = Sphere(Object("chest", {0, 3, 4}, &creature->transform()), 0.5f);
  GameObject* head = Object("head", {0, 3, 5}, &creature->transform());
  Sphere(head, 0.3f);
  Fixed(1);
  for (int i = 1; i <= 3; ++i) {
    chest->SetRadius(0.5f + 0.1f * i);
    head->transform().SetLocalPosition({0, 0, 1.f + 0.1f * i});
    Fixed(1);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 4}, {0, -1, 0}, 20, Layers::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 3.f + 0.8f, 1e-4f) << "the chest at its last size";
}

}  // namespace
}  // namespace hatch::testing
