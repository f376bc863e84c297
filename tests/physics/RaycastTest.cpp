/*
 * Checks what a ray reports: whether it hits, which collider, where and how far away. The
 * fixture's constructor authors the layers first, so tests can look up indices and masks by name
 * while they build their scenes. The early tests cast straight after building, with no step in
 * between; those that move static colliders run a step first, so that the world can take up the
 * new positions. The last two spread small statics far apart, to check that moved ones leave
 * nothing behind and that long rays find the nearest.
 */
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {
namespace {

class Raycasts : public PhysicsTest {
 protected:
  Raycasts() { AuthorLayers({"Default", "Food", "Player"}); }
};

TEST_F(Raycasts, TheGroundLayerIsHitThroughTriggersAndOtherLayers) {
  GameObject* ground = Object("ground", {0, -0.5f, 0});
  Box(ground, {20, 1, 20});
  GameObject* crate = Object("crate", {0, 1, 0});
  crate->layer = Layers::NameToLayer("Food");
  Box(crate, Vec3(0.5f));
  Sphere(Object("sensor", {0, 2, 0}), 0.5f, true);

  struct Case {
    const char* name;
    int mask;
    float maxDistance;
    GameObject* expected;
  };
  // The rays start at y 3 and point down. The ground's top is at y 0, 3 units away, so 2.5 is too
  // short; the crate's top is at 1.25, 1.75 away. The sensor comes first on the path but is a
  // trigger, so it is not hit even with all layers in the mask.
  const Case cases[] = {
      {"ground layer", Layers::GetMask("Default"), 5, ground},
      {"crate layer", Layers::GetMask("Food"), 5, crate},
      {"every layer: the nearest solid", Layers::kAllLayers, 5, crate},
      {"an empty layer", Layers::GetMask("Player"), 5, nullptr},
      {"too short", Layers::GetMask("Default"), 2.5f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 3, 0}, {0, -1, 0}, c.maxDistance, c.mask, hit);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(&hit.collider->gameObject(), c.expected);
  }

  RaycastHit hit;
  // The direction has length 2, yet the distance below comes out as 3: it is measured in world
  // units, not in multiples of the direction.
  ASSERT_TRUE(Physics::Raycast({0.5f, 3, 0.5f}, {0, -2, 0}, 5, Layers::GetMask("Default"), hit));
  EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
  EXPECT_NEAR(hit.distance, 3.f, 1e-4f);
  // A zero direction has nowhere to go, so it is a miss even with solids below.
  EXPECT_FALSE(Physics::Raycast({0, 3, 0}, Vec3(0.f), 5, Layers::kAllLayers, hit));

  // By name: the way the game finds the ground under a creature.
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5, "Default", hit));
  EXPECT_EQ(&hit.collider->gameObject(), ground);
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5, "Food", hit));
  EXPECT_EQ(&hit.collider->gameObject(), crate);
  LogCapture log;
  // An unknown name hits nothing, although the ground and the crate lie under the ray, and the
  // error lists the valid names.
  EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5, "Ground", hit));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "unknown layer 'Ground' (layers: Default, Food, Player)"));
}

TEST_F(Raycasts, ABodysCollidersAreHitOneByOneWithTheirOwnLayers) {
  GameObject* creature = Object("creature", {0, 0, 0});
  Body(creature, true);
  GameObject* head = Object("head", {0, 2, 0}, &creature->transform());
  head->layer = Layers::NameToLayer("Food");
  Sphere(head, 0.5f);
  GameObject* chest = Object("chest", {0, 0, 0}, &creature->transform());
  Sphere(chest, 0.5f);
  RaycastHit hit;
  // The head is above the chest on the same body, but its Food layer is outside the mask, so the
  // ray passes it and lands on the chest's top at y 0.5.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Layers::GetMask("Default"), hit));
  EXPECT_EQ(&hit.collider->gameObject(), chest);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Layers::kAllLayers, hit));
  EXPECT_EQ(&hit.collider->gameObject(), head);
}

TEST_F(Raycasts, AMovedStaticColliderIsHitWhereItIsNow) {
  GameObject* rock = Object("rock", {0, 0, 0});
  Box(rock, Vec3(1.f));
  Fixed(1);
  rock->transform().SetPosition({10, 0, 0});
  // This step lets the world take up the new position; afterwards the old place must miss and the
  // new one hit.
  Fixed(1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Layers::kAllLayers, hit));
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10, Layers::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
}

// As a recycled ring's items do: statics leap to fresh ground again and again, leaving their
// old cells empty, while another stays; each is hit where it is and nowhere it was.
TEST_F(Raycasts, StaticsLeapingToFreshGroundAreHitOnlyWhereTheyAre) {
  GameObject* stay = Object("stays", {0, 0, 0});
  Box(stay, Vec3(1.f));
  GameObject* leapers[] = {Object("leaps", {50, 0, 0}), Object("leaps too", {50, 0, 30})};
  for (GameObject* o : leapers) Box(o, Vec3(1.f));
  Fixed(1);
  RaycastHit hit;
  // Every call writes to the one shared hit, so a check of its collider has to come before the
  // next call.
  const auto hitAt = [&](float x, float z) {
    return Physics::Raycast({x, 5, z}, {0, -1, 0}, 10, Layers::kAllLayers, hit);
  };
  for (int leap = 1; leap <= 6; ++leap) {
    // Goes from 90 on the first leap to 290 on the sixth, while the second leaper mirrors it at
    // -x. Taking 40 off gives the place just left: 50 on the first leap, where the object was
    // made.
    const float x = 50.f + 40.f * static_cast<float>(leap);
    leapers[0]->transform().SetPosition({x, 0, 0});
    leapers[1]->transform().SetPosition({-x, 0, 30});
    Fixed(1);
    ASSERT_TRUE(hitAt(x, 0)) << "leap " << leap;
    EXPECT_EQ(&hit.collider->gameObject(), leapers[0]);
    ASSERT_TRUE(hitAt(-x, 30)) << "leap " << leap;
    EXPECT_EQ(&hit.collider->gameObject(), leapers[1]);
    EXPECT_FALSE(hitAt(x - 40.f, 0)) << "nothing is left where it was, leap " << leap;
    ASSERT_TRUE(hitAt(0, 0));
    EXPECT_EQ(&hit.collider->gameObject(), stay);
  }
}

// Small statics far apart, as the tiles' items are: long rays cross many cells to reach them.
TEST_F(Raycasts, ALongRayHitsTheNearestOfSmallStaticsFarAlongIt) {
  for (float x : {20.f, 40.f, 60.f}) {
    Box(Object("on the line", {x, 0, 0}), Vec3(0.5f));
    Box(Object("beside it", {x, 0, 3}), Vec3(0.5f));
  }
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float x;  // of the point hit; none when NaN
  };
  const float none = std::nanf("");
  // The boxes are 0.5 wide, so their faces lie 0.25 from the centres: 20 - 0.25 = 19.75 and 60 +
  // 0.25 = 60.25. The slanted ray drops 49.75 to reach the tops at y 0.25, moving 49.75 * 40 / 50
  // = 39.8 along x. The last one runs at z 1.5, between rows that end at 0.25 and begin at 2.75.
  const Case cases[] = {
      {"along +x", {-50, 0, 0}, {1, 0, 0}, 19.75f},
      {"along -x", {100, 0, 0}, {-1, 0, 0}, 60.25f},
      {"down onto the top of one", {0, 50, 0}, {40, -50, 0}, 39.8f},
      {"between the rows", {-50, 0, 1.5f}, {1, 0, 0}, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, 500, Layers::kAllLayers, hit);
    ASSERT_EQ(found, !std::isnan(c.x));
    if (!found) continue;
    EXPECT_NEAR(hit.point.x, c.x, 1e-2f);  // Bullet casts rays at boxes to within their margin
  }
}

}  // namespace
}  // namespace hatch::testing
