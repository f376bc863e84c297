// What each step hands to Bullet: only colliders that moved or changed, yet every change
// is seen.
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
  float TopAt(float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 5, 0}, {0, -1, 0}, 10, Layers::kAllLayers, hit) ? hit.point.y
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
  rocks[5]->size = {1, 3, 1};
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

}  // namespace
}  // namespace hatch::testing
