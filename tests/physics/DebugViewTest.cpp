/*
 * Checks that the physics world yields debug lines around a collider while debug drawing is on,
 * and none while it is off.
 */
#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {
namespace {

class DebugView : public PhysicsTest {};

TEST_F(DebugView, LinesOutlineTheCollidersOnlyWhileSwitchedOn) {
  GameObject* rock = Object("rock", {10, 0, 0});
  Box(rock, Vec3(2.f));
  PhysicsWorld& world = rt.loop().Get<PhysicsWorld>();
  Fixed(1);
  EXPECT_TRUE(world.DebugLines().empty());

  world.SetDebugDraw(true);
  Fixed(1);
  ASSERT_FALSE(world.DebugLines().empty());
  for (const DebugLine& line : world.DebugLines()) {  // the box spans x 9..11
    EXPECT_NEAR(line.from.x, 10.f, 1.001f);
    EXPECT_NEAR(line.to.x, 10.f, 1.001f);
  }

  // No step follows: switching off must clear the lines at once.
  world.SetDebugDraw(false);
  EXPECT_TRUE(world.DebugLines().empty());
}

}  // namespace
}  // namespace hatch::testing
