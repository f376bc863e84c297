/*
 * Runs rigid bodies through fixed physics steps and checks where they end up, how fast they move
 * and which contact messages are heard. Each test places objects, gives them bodies and colliders
 * through the fixture's helpers, and then steps the world. Changes made between steps, such as a
 * new position, a push or a switch from kinematic to dynamic, show their effect on motion in the
 * steps that follow, so the number and place of the Fixed calls are part of what is tested.
 */
#include <cmath>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include "tests/physics/PhysicsFixture.h"

namespace hatch::testing {
namespace {

class Bodies : public PhysicsTest {
 protected:
  // The box is 1 high and centred at y = -0.5, so its top lies at y = 0 and a ball of radius 0.5
  // rests with its centre at 0.5.
  GameObject* Ground() {
    GameObject* ground = Object("ground", {0, -0.5f, 0});
    Box(ground, {40, 1, 40});
    return ground;
  }
};

TEST_F(Bodies, AVelocityDrivenBodyStopsAgainstAnObstacle) {
  GameObject* wall = Object("wall", {3, 0, 0});
  Listen(wall);
  Box(wall, {1, 4, 4});
  GameObject* ball = Object("ball", {0, 0, 0});
  Listener* heard = Listen(ball);
  Body(ball, false);
  Sphere(ball, 0.5f);
  ball->AddComponent<Driver>()->velocity = {5, 0, 0};
  // At 5 units a second the ball needs 0.4 s for the 2 units to the wall, and 50 steps are one
  // second, so it spends the rest pressing against it. A single hit message shows that lasting
  // contact is not reported again.
  Fixed(50);
  // The wall's face is at x = 2.5: the ball rests against it.
  EXPECT_NEAR(ball->transform().position().x, 2.f, 0.05f);
  EXPECT_EQ(Take("ball"), (Lines{"ball hit wall"}));
  EXPECT_EQ(Take("wall"), (Lines{"wall hit ball"}));
  ASSERT_EQ(heard->hits.size(), 1u);
  const Collision& hit = heard->hits[0];
  EXPECT_EQ(hit.gameObject, wall);
  // The wall has a collider but no body, so the collision names its object and leaves the
  // rigidbody null.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);  // from the wall toward the ball
  EXPECT_NEAR(hit.relativeVelocity.x, -5.f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 2.5f, 0.05f);
}

TEST_F(Bodies, GravityPullsOnlyBodiesThatUseIt) {
  Ground();
  GameObject* falling = Object("falling", {0, 3, 0});
  Body(falling, false, true);
  Sphere(falling, 0.5f);
  GameObject* floating = Object("floating", {3, 3, 0});
  Body(floating, false, false);
  Sphere(floating, 0.5f);
  Fixed(100);
  EXPECT_NEAR(falling->transform().position().y, 0.5f, 0.05f);  // resting on the ground
  EXPECT_FLOAT_EQ(floating->transform().position().y, 3.f);
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  GameObject* pusher = Object("pusher", {0, 0, 0});
  Body(pusher, true);
  Box(pusher, Vec3(1.f));
  GameObject* crate = Object("crate", {1.5f, 0, 0});
  Body(crate, false);
  Box(crate, Vec3(1.f));
  // The pusher moves 0.1 a step, small against the 0.5 gap and the size of the boxes, so it meets
  // the crate instead of jumping past it. Its front face ends at x = 3, and the crate, starting at
  // 1.5, must have been driven at least about that far.
  for (int i = 1; i <= 25; ++i) {
    pusher->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    Fixed(1);
  }
  EXPECT_FLOAT_EQ(pusher->transform().position().x, 2.5f);
  EXPECT_GT(crate->transform().position().x, 3.f - 0.05f);
}

TEST_F(Bodies, TeleportingADynamicBodyMovesItInTheSimulation) {
  Ground();
  GameObject* ball = Object("ball", {0, 0.5f, 0});
  Body(ball, false, true);
  Sphere(ball, 0.5f);
  Fixed(10);
  ball->transform().SetPosition({5, 4, 0});
  Fixed(1);
  EXPECT_FLOAT_EQ(ball->transform().position().x, 5.f);
  EXPECT_LT(ball->transform().position().y, 4.f);  // falling from the new place
  Fixed(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, ExplosionForcePushesAwayFromTheCentreHarderWhenNearer) {
  struct Fragment {
    Vec3 at;
    GameObject* object = nullptr;
  };
  // The fragments lie 1, 2 and 4 units from the centre. With a radius of 3 the first two are
  // pushed along their own axes and the third is out of reach.
  Fragment fragments[] = {{{1, 0, 0}}, {{0, 2, 0}}, {{0, 0, -4}}};
  for (Fragment& f : fragments) {
    f.object = Object("fragment", f.at);
    Body(f.object, true);  // shell fragments wait kinematic
    Sphere(f.object, 0.1f);
  }
  Fixed(1);
  // In one frame: made dynamic and pushed, before the world has seen the change.
  for (Fragment& f : fragments) {
    auto* rb = f.object->GetComponent<Rigidbody>();
    rb->isKinematic = false;
    rb->AddExplosionForce(250, Vec3(0.f), 3);
  }
  Fixed(1);
  const Vec3 near = fragments[0].object->GetComponent<Rigidbody>()->velocity();
  const Vec3 far = fragments[1].object->GetComponent<Rigidbody>()->velocity();
  const Vec3 beyond = fragments[2].object->GetComponent<Rigidbody>()->velocity();
  EXPECT_GT(near.x, 0);
  EXPECT_NEAR(near.y, 0, 1e-4f);
  EXPECT_GT(far.y, 0);
  EXPECT_NEAR(far.x, 0, 1e-4f);
  // Linear fall-off: (1 − 1/3) against (1 − 2/3).
  EXPECT_NEAR(glm::length(near) / glm::length(far), 2.f, 1e-3f);
  EXPECT_EQ(beyond, Vec3(0.f));
  EXPECT_GT(fragments[0].object->transform().position().x, 1.f);
}

// A heavier body gains less speed from the same push: impulse force × fall-off × step over mass.
TEST_F(Bodies, ExplosionForceGivesSpeedInverseToMass) {
  const float masses[] = {0.25f, 1, 3, 10};
  std::vector<Rigidbody*> bodies;
  for (std::size_t i = 0; i < std::size(masses); ++i) {
    // Each alone at the same distance from its own centre.
    GameObject* go = Object("fragment", {100.f * static_cast<float>(i) + 1, 0, 0});
    auto* rb = Body(go, false);
    rb->mass = masses[i];
    Sphere(go, 0.1f);
    bodies.push_back(rb);
  }
  Fixed(1);
  for (std::size_t i = 0; i < bodies.size(); ++i)
    bodies[i]->AddExplosionForce(300, {100.f * static_cast<float>(i), 0, 0}, 3);
  Fixed(1);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(masses[i]);
    // With a step of 0.02 s the push is 300 × 2/3 × 0.02 = 4, so mass 0.25 gains a speed of 16 and
    // mass 10 gains 0.4. The tolerance scales with the expected speed to be equally strict for
    // both.
    const float expected = 300 * (1 - 1.f / 3) * Time::fixedDeltaTime() / masses[i];
    EXPECT_NEAR(bodies[i]->velocity().x, expected, expected * 1e-4f);
  }
}

TEST_F(Bodies, AKinematicBodyLetGoStartsFromRest) {
  GameObject* shell = Object("shell", {0, 0, 0});
  auto* rb = Body(shell, true);
  Sphere(shell, 0.1f);
  for (int i = 1; i <= 5; ++i) {  // carried along, then put back at its rest place
    shell->transform().SetPosition({static_cast<float>(i), 0, 0});
    Fixed(1);
  }
  shell->transform().SetPosition({0, 0, 0});
  // This step carries the shell from x = 5 back to 0. If that motion were kept as velocity, the
  // shell would fly off once it turns dynamic; it has no gravity, so it must stay exactly in
  // place.
  Fixed(1);
  rb->isKinematic = false;
  Fixed(10);
  EXPECT_EQ(shell->transform().position(), Vec3(0.f));
  EXPECT_EQ(rb->velocity(), Vec3(0.f));
}

TEST_F(Bodies, AKinematicBodyIgnoresExplosions) {
  GameObject* go = Object("shell", {1, 0, 0});
  auto* rb = Body(go, true);
  Sphere(go, 0.1f);
  rb->AddExplosionForce(250, Vec3(0.f), 3);
  Fixed(2);
  EXPECT_EQ(go->transform().position(), Vec3(1, 0, 0));
}

TEST_F(Bodies, FrozenRotationKeepsARollingBodyUpright) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    GameObject* ground = Ground();
    GameObject* ball = Object("ball", {0, 0.5f, 0});
    auto* rb = Body(ball, false, true);
    rb->SetFreezeRotation(frozen);
    EXPECT_EQ(rb->freezeRotation(), frozen);
    Sphere(ball, 0.5f);
    rb->SetVelocity({4, 0, 0});
    Fixed(30);
    // The whole turn away from the starting rotation, in radians. The ball starts unrotated, so a
    // frozen one must still read 0.
    const float turned = glm::angle(ball->transform().rotation());
    if (frozen)
      EXPECT_FLOAT_EQ(turned, 0.f);
    else
      EXPECT_GT(turned, 0.5f);  // friction rolls it
    // Both rounds use the same places, so the ball and ground must be gone at once, before the
    // next round creates its own.
    DestroyImmediate(ball);
    DestroyImmediate(ground);
  }
}

TEST_F(Bodies, FrozenPositionAxesStayStill) {
  GameObject* go = Object("slider", {0, 2, 0});
  auto* rb = Body(go, false, true);
  rb->constraints = RigidbodyConstraints::FreezePositionY;
  Sphere(go, 0.5f);
  rb->SetVelocity({1, 5, 0});
  // One second at speed 1 moves the slider 1 unit along x, which shows that only the y axis is
  // held.
  Fixed(50);
  EXPECT_FLOAT_EQ(go->transform().position().y, 2.f);  // neither the push nor gravity
  EXPECT_NEAR(go->transform().position().x, 1.f, 0.01f);
}

TEST_F(Bodies, ARestingBodySleepsAndAPushWakesIt) {
  Ground();
  GameObject* ball = Object("ball", {0, 0.5f, 0});
  auto* rb = Body(ball, false, true);
  Sphere(ball, 0.5f);
  // Long enough for the ball to fall asleep; the assertion below guards this, as waking a body
  // that is still awake would prove nothing.
  Fixed(200);
  ASSERT_TRUE(rb->IsSleeping());
  rb->SetVelocity({3, 0, 0});
  // Checked before another step: setting the velocity wakes the body by itself.
  EXPECT_FALSE(rb->IsSleeping());
  Fixed(10);
  EXPECT_GT(ball->transform().position().x, 0.5f);
}

TEST_F(Bodies, AStaticMovedIntoASleepingBodyWakesAndPushesIt) {
  Ground();
  GameObject* ball = Object("ball", {0, 0.5f, 0});
  auto* rb = Body(ball, false, true);
  Sphere(ball, 0.5f);
  GameObject* wall = Object("wall", {-3, 0.5f, 0});
  Box(wall, {1, 1, 1});
  Fixed(200);
  ASSERT_TRUE(rb->IsSleeping());
  // The wall's right face lands at x = -0.1 while the ball reaches from -0.5 to 0.5, so they
  // overlap by 0.4 and the ball is pushed toward +x.
  wall->transform().SetPosition({-0.6f, 0.5f, 0});  // a recycled tile's item lands on it
  Fixed(10);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(ball->transform().position().x, 0.f);
}

TEST_F(Bodies, DragSlowsABodyEveryStep) {
  GameObject* go = Object("puck", {0, 0, 0});
  auto* rb = Body(go, false);
  rb->drag = 1;
  Sphere(go, 0.5f);
  rb->SetVelocity({10, 0, 0});
  // Each step divides the speed by 1 + drag × step, here 1.02, which leaves about 3.7 of the 10
  // after 50 steps.
  Fixed(50);  // one second: v / (1 + 0.02)^50
  EXPECT_NEAR(rb->velocity().x, 10.f / std::pow(1.02f, 50.f), 1e-3f);
}

TEST_F(Bodies, ABodyThatDetectsNoCollisionsFallsThroughTheGround) {
  Ground();
  GameObject* ghost = Object("ghost", {0, 1, 0});
  Listen(ghost);
  auto* rb = Body(ghost, false, true);
  rb->detectCollisions = false;
  Sphere(ghost, 0.5f);
  Fixed(50);
  // A ball held by the ground would stop at y = 0.5; below -1 its centre has passed the whole
  // slab.
  EXPECT_LT(ghost->transform().position().y, -1.f);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
  GameObject* creature = Object("creature", {0, 0, 0});
  auto* rb = Body(creature, true);
  GameObject* chest = Object("chest", {0, 0, 0}, &creature->transform());
  auto* sphere = Sphere(chest, 0.5f);
  Fixed(1);
  // The sphere sits on a child without a body of its own, so it belongs to the body on its parent.
  ASSERT_EQ(sphere->attachedRigidbody(), rb);
  Destroy(rb);
  // Destroy does not take effect at once, unlike DestroyImmediate, so a frame has to run before
  // the collider is seen to be free.
  rt.Step();
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  // Still in the world, now static.
  GameObject* sensor = Object("sensor", {0.5f, 0, 0});
  // The sensor is a kinematic body with a trigger sphere. Its centre is 0.5 from the chest's and
  // the radii add up to 1, so they overlap from the first step, and the enter message proves that
  // the chest's collider is still there.
  Listen(sensor);
  Body(sensor, true);
  Sphere(sensor, 0.5f, true);
  Fixed(1);
  EXPECT_EQ(Take("sensor"), (Lines{"sensor enter chest"}));
}

TEST_F(Bodies, BadMassIsReported) {
  LogCapture log;
  GameObject* go = Object("rock", {0, 0, 0});
  auto* rb = Body(go, false);
  rb->mass = 0;
  Sphere(go, 0.5f);
  // Two steps, so a report repeated on each step would show up as a second entry.
  Fixed(2);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Rigidbody on rock has mass 0; a body needs a positive mass"));
  EXPECT_EQ(log.entries().size(), 1u);  // once, not every step
}

}  // namespace
}  // namespace hatch::testing
