#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Angles.h"
#include "platform/math/Numbers.h"
#include "platform/math/SmoothDamp.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

using testing::ExpectNear;

TEST(Euler, AppliesZThenXThenY) {
  // Yaw turns forward toward +X; pitch tips it down; roll turns right toward +Y.
  ExpectNear(Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(Euler(90, 0, 0) * Vec3(0, 0, 1), {0, -1, 0});
  ExpectNear(Euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
  // Z first: rolling then yawing keeps the roll in the body frame.
  const Quat q = Euler(0, 90, 90);
  ExpectNear(q * Vec3(1, 0, 0),
             AngleAxis(90, {0, 1, 0}) * (AngleAxis(90, {0, 0, 1}) * Vec3(1, 0, 0)));
}

TEST(Euler, AnglesRoundTripIntoZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-30, 200, 0}, {45, -90, 170}, {0, 359.5f, 0}, {80, 10, -5}};
  for (const Vec3& c : cases) {
    const Vec3 e = EulerAngles(Euler(c));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.f);
      EXPECT_LT(e[i], 360.f);
    }
    // Same rotation back, whatever representation was picked.
    const Quat a = Euler(c), b = Euler(e);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f) << c.x << " " << c.y << " " << c.z;
  }
  ExpectNear(EulerAngles(Euler(-30, 200, 0)), {330, 200, 0}, 1e-3f);
}

// Close to looking straight up or down the pitch is still read exactly, and yaw and roll
// still rebuild the same rotation.
TEST(Euler, AnglesStayExactNearStraightUpAndDown) {
  const Vec3 cases[] = {
      {89.8f, 30, 20}, {89.9f, 0, 0}, {89.99f, 45, 0}, {-89.9f, 10, 5}, {-89.75f, 200, 100}};
  for (const Vec3& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.z);
    const Vec3 e = EulerAngles(Euler(c));
    EXPECT_NEAR(DeltaAngle(e.x, c.x), 0.f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(Euler(e), Euler(c))), 1.f, 1e-6f);
  }
}

TEST(LookRotation, PointsForwardAndKeepsUp) {
  const Quat q = LookRotation({1, 0, 1}, {0, 1, 0});
  ExpectNear(q * Vec3(0, 0, 1), glm::normalize(Vec3(1, 0, 1)));
  ExpectNear(q * Vec3(0, 1, 0), {0, 1, 0});
  EXPECT_NEAR(EulerAngles(q).y, 45.f, 1e-3f);
  // Degenerate inputs stay usable.
  EXPECT_EQ(LookRotation({0, 0, 0}), kIdentity);
  ExpectNear(LookRotation({0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});
}

// The quaternion is read from whichever of its parts is largest: these bases reach each of
// the four (facing ahead, behind, down and up-side down), from forwards and ups of any length.
TEST(LookRotation, BuildsTheBasisOfAnyForwardAndUp) {
  const struct {
    Vec3 forward, up;
  } cases[] = {
      {{0.2f, 0.1f, 3}, {0, 1, 0}},        {{0.3f, 0.2f, -2}, {0, 1, 0}},
      {{0.1f, -5, 0.3f}, {0, 1, 0}},       {{0.2f, -0.3f, -1}, {0.1f, -2, 0.3f}},
      {{0.3f, 0.2f, 1}, {0.2f, -1, 0.1f}}, {{-1, 0.5f, 0}, {0.2f, 1, 0.1f}},
      {{1, 0, 0}, {0, 0.5f, 0.5f}},        {{0, 4, 0.2f}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.forward.x << " " << c.forward.y << " " << c.forward.z
                                      << " up " << c.up.x << " " << c.up.y << " " << c.up.z);
    const Quat q = LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::dot(q, q), 1.f, 1e-6f);
    const Vec3 f = glm::normalize(c.forward);
    const Vec3 r = glm::normalize(glm::cross(c.up, f));
    ExpectNear(q * Vec3(0, 0, 1), f, 1e-5f);
    ExpectNear(q * Vec3(1, 0, 0), r, 1e-5f);
    ExpectNear(q * Vec3(0, 1, 0), glm::cross(f, r), 1e-5f);
  }
}

TEST(Angles, SignedDeltaAndRepeat) {
  EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 1}), 90.f, 1e-4f);
  EXPECT_EQ(Angle({0, 0, 0}, {0, 0, 1}), 0.f);
  // Clockwise seen from above (+Y), from forward to right, is positive.
  EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.f, 1e-4f);
  EXPECT_NEAR(SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90.f, 1e-4f);
  struct Case {
    float current, target, delta;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 90, 90}};
  for (const Case& c : cases) EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-4f);
  EXPECT_NEAR(Repeat(-30.f, 360.f), 330.f, 1e-4f);
  EXPECT_NEAR(Repeat(725.f, 360.f), 5.f, 1e-4f);
}

TEST(RoundHalfEven, TiesGoToEven) {
  struct Case {
    float value;
    int rounded;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  // The 60 Hz frame counter: 0.125 s is frame 8, 0.375 s is frame 22.
  EXPECT_EQ(RoundHalfEven(0.125f * 60.f), 8);
  EXPECT_EQ(RoundHalfEven(0.375f * 60.f), 22);
}

TEST(Numbers, MoveTowardsNeverPasses) {
  EXPECT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(MoveTowards(9, 10, 3), 10);
  EXPECT_EQ(MoveTowards(0, -10, 3), -3);
}

// Critically damped: a smoothing time in, about 40 % of the way is left; four in, under
// 1 %; never past the target, at any frame rate.
TEST(SmoothDamp, ConvergesWithoutOvershootAtAnyFrameRate) {
  for (const float dt : {1.f / 120.f, 1.f / 60.f, 1.f / 20.f}) {
    SCOPED_TRACE(dt);
    float x = 0, v = 0, previous = 0, at1 = 0, at4 = 0;
    const int frames = static_cast<int>(std::lround(6.f / dt));
    for (int i = 1; i <= frames; ++i) {
      x = SmoothDamp(x, 10, v, 1.f, kUnlimitedSpeed, dt);
      EXPECT_LE(x, 10.f);
      EXPECT_GE(x, previous);
      previous = x;
      if (i == std::lround(1.f / dt)) at1 = x;
      if (i == std::lround(4.f / dt)) at4 = x;
    }
    EXPECT_NEAR(10.f - at1, 4.06f, 0.15f);
    EXPECT_LT(10.f - at4, 0.1f);
    EXPECT_NEAR(x, 10.f, 1e-3f);
  }
}

// A far target with a low speed limit: the value may never move faster than the limit,
// though the spring alone would rush off at hundreds of units a second.
TEST(SmoothDamp, NeverMovesFasterThanTheSpeedLimit) {
  const struct { float maxSpeed, smoothTime; } cases[] = {{5.f, 1.f}, {20.f, 0.1f}, {1.f, 0.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.maxSpeed << " " << c.smoothTime);
    const float dt = 1.f / 60.f;
    float x = 0, v = 0, fastest = 0;
    for (int i = 0; i < 600; ++i) {
      const float before = x;
      x = SmoothDamp(x, 1000, v, c.smoothTime, c.maxSpeed, dt);
      fastest = std::max(fastest, (x - before) / dt);
    }
    EXPECT_LE(fastest, c.maxSpeed * 1.01f);
    EXPECT_GT(fastest, c.maxSpeed * 0.9f);  // the limit holds it back, not the spring
  }
}

TEST(SmoothDampAngle, TakesTheShorterArc) {
  float a = 350, v = 0;
  a = SmoothDampAngle(a, 10, v, 0.1f, 360, 1.f / 60.f);
  EXPECT_GT(a, 350.f);  // up through 360, not down through 180
  for (int i = 0; i < 120; ++i) a = SmoothDampAngle(a, 10, v, 0.1f, 360, 1.f / 60.f);
  EXPECT_NEAR(Repeat(a, 360.f), 10.f, 1e-3f);
}

TEST(SmoothDampVector, ClampsByLengthAndSnapsAtTheTarget) {
  Vec3 p(0), v(0);
  const Vec3 target(3, 0, 4);
  for (int i = 0; i < 200; ++i) p = SmoothDamp(p, target, v, 0.05f, 6.f, 1.f / 60.f);
  ExpectNear(p, target);
  ExpectNear(v, Vec3(0));
  // The direction stays on the line to the target even when the speed limit bites.
  Vec3 q(0), w(0);
  q = SmoothDamp(q, Vec3(30, 0, 40), w, 0.1f, 1.f, 1.f / 60.f);
  EXPECT_NEAR(q.x / q.z, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace hatch
