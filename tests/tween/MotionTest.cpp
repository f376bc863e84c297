/*
 * Starts transform tweens, steps the runtime a known number of frames at 60 a second, and compares
 * the pose with values worked out by hand. Punches and shakes must move and then return exactly to
 * where they began, while jumps, paths and axis moves must reach their ends. Rotation tests cover
 * whole turns, opposite turns and aiming, and the blendable ones check that tweens running
 * together on one transform add up. Most tests set a linear ease when they look at a moment before
 * the end, so that time and progress match.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/math/Angles.h"
#include "platform/time/Runtime.h"
#include "platform/tween/Tweens.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

using testing::ExpectNear;

struct LocalPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  static LocalPose Of(const Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale()};
  }
  // Compares every float exactly, with no tolerance, so even a tiny leftover offset after a
  // vibration counts as a different pose.
  bool operator==(const LocalPose&) const = default;
};

struct VibrationCase {
  std::string name;
  std::function<Tween(Transform&)> start;
};

class TweenVibrations : public ::testing::TestWithParam<VibrationCase> {};

// The start pose has a position, rotation and scale away from their defaults, so a tween that
// ended on the default pose would fail.
TEST_P(TweenVibrations, MoveAndEndExactlyOnTheStartPose) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Euler(10, 20, 30));
  t.SetLocalScale({1, 2, 1});
  const LocalPose start = LocalPose::Of(t);
  GetParam().start(t);
  bool moved = false;
  // Forty frames are about 0.67 s, longer than the longest case at 0.6 s, so each vibration is
  // over when the pose is compared. The flag remembers a difference seen in any frame, since the
  // last pose alone could not show that anything moved.
  for (int i = 0; i < 40; ++i) {
    rt.Step();
    moved = moved || !(LocalPose::Of(t) == start);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(LocalPose::Of(t) == start);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenVibrations,
    ::testing::Values(
        VibrationCase{"PunchPosition",
                      [](Transform& t) { return Tweens::PunchPosition(t, Vec3(0, 1, 0), 0.5f); }},
        VibrationCase{"PunchRotation",
                      [](Transform& t) {
                        return Tweens::PunchRotation(t, Vec3(0, 0, 10), 0.5f, {.vibrato = 3});
                      }},
        VibrationCase{"PunchScale",
                      [](Transform& t) {
                        return Tweens::PunchScale(t, Vec3(0.25f), 0.5f,
                                                  {.vibrato = 1, .elasticity = 1.f});
                      }},
        // More keys than are kept inline.
        VibrationCase{"LongPunchPosition",
                      [](Transform& t) {
                        return Tweens::PunchPosition(t, Vec3(0, 1, 0), 0.6f, {.vibrato = 40});
                      }},
        VibrationCase{"ShakePosition",
                      [](Transform& t) { return Tweens::ShakePosition(t, 1.f, 0.5f); }},
        VibrationCase{
            "ShakeRotation",
            [](Transform& t) { return Tweens::ShakeRotation(t, 15.f, 0.5f, {.vibrato = 5}); }},
        VibrationCase{"ShakeScale",
                      [](Transform& t) {
                        // With fadeOut off the end must still be the exact start pose.
                        return Tweens::ShakeScale(t, 0.15f, 0.5f, {.vibrato = 5, .fadeOut = false});
                      }}),
    [](const auto& info) { return info.param.name; });

TEST(TweenPunch, SwingsOutTowardItsStrengthFirst) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  // With a vibrato of 1 the full swing is reached at half time, 15 of 30 frames.
  Tweens::PunchPosition(t, Vec3(0, 2, 0), 0.5f, {.vibrato = 1}).SetEase(Ease::Linear);
  rt.StepFrames(15);
  ExpectNear(t.localPosition(), Vec3(0, 2, 0));
}

TEST(TweenShake, RepeatsForTheSameSeed) {
  auto sample = [](std::uint64_t seed) {
    // Declared before the scope and the runtime, so it is destroyed after them; the device holds
    // only a pointer to it.
    Random random(seed);
    DeviceScope device(Device{.random = &random});
    Runtime rt;
    Transform& t = GameObject::Create("o")->transform();
    Tweens::ShakePosition(t, 1.f, 1.f);
    // Stops a third of the way in, while the shake is still running; at its end every seed would
    // give the start position.
    rt.StepFrames(20);
    return t.localPosition();
  };
  EXPECT_EQ(sample(7), sample(7));
  EXPECT_NE(sample(7), sample(8));
}

TEST(TweenJump, HopsAndLandsOnItsEnd) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  // Two hops share the second, so each takes 0.5 s and covers 2 units of x. The first peaks at
  // 0.25 s, with x = 1 and y = 2.
  Tweens::Jump(t, Vec3(4, 0, 0), 1.f, {.height = 2.f, .jumps = 2}).SetEase(Ease::Linear);
  rt.StepFrames(15);  // top of the first hop
  ExpectNear(t.position(), Vec3(1, 2, 0));
  rt.StepFrames(15);  // touching down between the hops
  ExpectNear(t.position(), Vec3(2, 0, 0));
  rt.StepFrames(30);
  EXPECT_EQ(t.position(), Vec3(4, 0, 0));
}

TEST(TweenPath, PassesThroughEveryPointAndEndsOnTheLast) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  const Vec3 middle(1, 1, 0), last(2, 0, 1);
  Tweens::Path(t, {middle, last}, 1.f).SetEase(Ease::Linear);
  // Frames need not fall exactly on the middle point, so the smallest distance over the whole run
  // is kept and compared with a tolerance. The end point has to match exactly.
  float closest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    rt.Step();
    closest = std::min(closest, glm::length(t.position() - middle));
  }
  EXPECT_LT(closest, 0.05f);
  EXPECT_EQ(t.position(), last);
}

// Too many points for the driver's own buffer: the rest go to the heap, the curve is the same.
TEST(TweenPath, ALongPathStillPassesThroughEveryPoint) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  std::vector<Vec3> points;
  // A zigzag: (1, 1), (2, 0), (3, 1) and so on up to (12, 0), so a curve that cut corners would
  // miss the points.
  for (int i = 1; i <= 12; ++i) points.emplace_back(i * 1.f, (i % 2) * 1.f, 0.f);
  Tweens::Path(t, points, 2.f, 20).SetEase(Ease::Linear);
  std::vector<float> closest(points.size(), 1e9f);
  for (int f = 0; f < 120; ++f) {
    rt.Step();
    for (std::size_t i = 0; i < points.size(); ++i)
      closest[i] = std::min(closest[i], glm::length(t.position() - points[i]));
  }
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(closest[i], 0.1f) << "point " << i;
  EXPECT_EQ(t.position(), points.back());
}

// Single-axis moves change their axis only, in world or local space.
TEST(TweenAxis, MovesOneAxisAndLeavesTheOthers) {
  Runtime rt;
  Transform& parent = GameObject::Create("parent")->transform();
  // The parent's offset sets the two spaces apart: the child's local x of 1 is a world x of 11.
  // MoveX to 0 is checked against the world position, MoveLocalY against the local one.
  parent.SetPosition({10, 0, 0});
  Transform& t = GameObject::Create("o", &parent)->transform();
  t.SetLocalPosition({1, 2, 3});
  Tweens::MoveLocalY(t, 5.f, 0.5f);
  rt.Advance(0.5f);
  ExpectNear(t.localPosition(), {1, 5, 3});
  Tweens::MoveX(t, 0.f, 0.5f);
  Tweens::ScaleZ(t, 2.f, 0.5f);
  rt.Advance(0.5f);
  ExpectNear(t.position(), {0, 5, 3});
  ExpectNear(t.localScale(), {1, 1, 2});
}

TEST(TweenRotation, ByEulerAnglesTurnsAllTheWayRound) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  // A full turn ends on the rotation it began with, so blending between the two end rotations
  // would not move at all. The checks fall at 180 degrees, at 270, and at the end of the second
  // turn.
  Tween spin = Tweens::RotateBy(t, Vec3(0, 360, 0), 1.f).SetEase(Ease::Linear).SetLoops(-1);
  rt.StepFrames(30);
  ExpectNear(t.forward(), Vec3(0, 0, -1));
  rt.StepFrames(15);
  ExpectNear(t.forward(), Vec3(-1, 0, 0));
  rt.StepFrames(75);  // into the next turn
  EXPECT_TRUE(spin.IsActive());
  ExpectNear(t.forward(), Vec3(0, 0, 1));
}

// A door swung open and shut by opposite relative turns ends where it started, whatever
// the angles read back on the way.
TEST(TweenRotation, ByEulerAnglesUndoesItself) {
  // Both spaces go through the same steps, each with its own turn and its own way of reading the
  // rotation.
  const struct {
    std::string name;
    std::function<Tween(Transform&, const Vec3&)> turn;
    std::function<Quat(const Transform&)> read;
  } cases[] = {
      {"local", [](Transform& t, const Vec3& by) { return Tweens::RotateLocalBy(t, by, 0.5f); },
       [](const Transform& t) { return t.localRotation(); }},
      {"world", [](Transform& t, const Vec3& by) { return Tweens::RotateBy(t, by, 0.5f); },
       [](const Transform& t) { return t.rotation(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    Transform& door = GameObject::Create("door")->transform();
    door.SetLocalRotation(Euler(0, 30, 0));
    const Quat closed = c.read(door);
    // A pitch of 120 degrees is past the 90 where Euler angles stop being unique, so the angles
    // read back may differ from those put in.
    c.turn(door, Vec3(-120, 0, 0));
    rt.Advance(0.5f);
    // Forward is at right angles to the door's own x axis, so a turn about that axis swings it by
    // the full 120 degrees.
    EXPECT_NEAR(Angle(c.read(door) * Vec3(0, 0, 1), closed * Vec3(0, 0, 1)), 120.f, 0.01f);
    c.turn(door, Vec3(120, 0, 0));
    rt.Advance(0.5f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(c.read(door), closed)), 1.f, 1e-5f);
  }
}

TEST(TweenLookAt, FollowingAimsAtWhereThePointIsNow) {
  Runtime rt;
  Transform& fixed = GameObject::Create("fixed")->transform();
  Transform& follower = GameObject::Create("follower")->transform();
  Vec3 point(0, 0, 5);
  // Gets the point as it is at the start, straight ahead, so this one should never turn away.
  Tweens::LookAt(fixed, point, 0.5f);
  // Asks the lambda for the point again as it runs, so the point must outlive the tween.
  Tweens::LookAtFollowing(
      follower, [&] { return point; }, 0.5f);
  rt.StepFrames(10);
  point = Vec3(5, 0, 0);
  rt.StepFrames(30);
  ExpectNear(fixed.forward(), Vec3(0, 0, 1));
  ExpectNear(follower.forward(), Vec3(1, 0, 0));
}

TEST(TweenBlendable, MovesOnOneTransformAddUp) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  t.SetLocalPosition({1, 1, 1});
  Tweens::BlendableMoveLocal(t, Vec3(2, 0, 0), 0.5f);
  // Goes down by 0.5 and back in two passes of 0.25 s, so it adds nothing by frame 30. By then x
  // has gained 2 and z half of its 3, giving (3, 1, 2.5).
  Tweens::BlendableMoveLocal(t, Vec3(0, -0.5f, 0), 0.25f).SetLoops(2, LoopType::Yoyo);
  Tweens::BlendableMoveLocal(t, Vec3(0, 0, 3), 1.f).SetEase(Ease::Linear);
  rt.StepFrames(30);
  ExpectNear(t.localPosition(), Vec3(3, 1, 2.5f));
  rt.StepFrames(30);
  ExpectNear(t.localPosition(), Vec3(3, 1, 4));
}

TEST(TweenBlendable, RotationsAddUp) {
  Runtime rt;
  Transform& t = GameObject::Create("o")->transform();
  Tweens::BlendableRotate(t, Vec3(0, 90, 0), 0.5f);
  Tweens::BlendableRotate(t, Vec3(0, 90, 0), 0.5f);
  // One frame past the 0.5 s both turns take; 90 + 90 degrees leaves forward pointing backwards.
  rt.StepFrames(31);
  ExpectNear(t.forward(), Vec3(0, 0, -1));
}

}  // namespace
}  // namespace hatch
