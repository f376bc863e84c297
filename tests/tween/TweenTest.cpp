/*
 * Runs tweens inside a Runtime one fixed frame at a time and checks the values they write, the
 * callbacks they raise and whether their handles still count as active. Sixty steps make one
 * second here, so frame counts stand in for durations: a half-second pass is 30 frames. A Runtime
 * has to exist before a tween is started, and the handle returned by the factory call is then
 * configured by chained setters before the first step. Tests usually stop one frame short of an
 * end and then step over it, which pins the finishing frame exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/Log.h"
#include "platform/math/Angles.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

using testing::ExpectNear;

// What a tween reports back.
struct Calls {
  int updates = 0, completes = 0, kills = 0;
  // The callbacks capture this, so the Calls object must stay at its address while the tween can
  // still report. OnKill is counted for a natural end as well as for an explicit Kill, so a tween
  // that completes scores one in both counters.
  Tween& Watch(Tween& t) {
    return t.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] {
      ++kills;
    });
  }
};

TEST(Tween, RunsItsDurationThenCompletesOnceAndDies) {
  Runtime rt;
  float value = 0;
  Calls calls;
  Tween t = Tweens::Virtual(0.f, 10.f, 1.f, [&](float v) { value = v; });
  calls.Watch(t);
  rt.StepFrames(30);
  EXPECT_NEAR(value, 7.5f, 1e-3f);  // OutQuad by default: three quarters at half time
  // Frame 59 of 60: still alive with no completion. The single step below reaches the end value
  // exactly, not just nearly, and the ten frames after it must add no further update.
  rt.StepFrames(29);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(calls.completes, 0);
  rt.Step();
  EXPECT_EQ(value, 10.f);
  EXPECT_FALSE(t.IsActive());
  rt.StepFrames(10);
  EXPECT_EQ(calls.updates, 60);
  EXPECT_EQ(calls.completes, 1);
  EXPECT_EQ(calls.kills, 1);
}

TEST(Tween, ReadsItsStartWhenTheDelayEnds) {
  Runtime rt;
  float value = 1;
  auto* owner = GameObject::Create("owner");
  // The start is read through the getter after 30 frames of delay. The check at frame 45 is 15
  // frames into a 30-frame move, so 4 + (10 - 4) * 0.5 = 7; a start read at creation would have
  // given 5.5.
  Tweens::To(
      owner, [&] { return value; }, [&](float v) { value = v; }, 10.f, 0.5f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear);
  rt.StepFrames(15);
  EXPECT_EQ(value, 1.f);
  value = 4;  // changed while the tween waits
  rt.StepFrames(30);
  EXPECT_NEAR(value, 7.f, 1e-3f);
}

struct LoopCase {
  LoopType type;
  int count;
  // Taken at frame 36, which is 6 frames into the second 30-frame pass from 1 to 3. Yoyo runs back
  // to 3 - 0.4 = 2.6, Restart begins again at 1.4, and Incremental goes on to 3.4.
  float early;  // a fifth into the second pass: back, again, or on from the end
  // An even Yoyo count finishes back at 1 and an odd one at 3. Incremental adds the change of 2 on
  // each pass, so three passes lead to 1 + 3 * 2 = 7.
  float end;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, EndWhereTheirPassesLeadAndCompleteOnce) {
  Runtime rt;
  float value = 0;
  Calls calls;
  Tween t = Tweens::Virtual(1.f, 3.f, 0.5f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetLoops(GetParam().count, GetParam().type);
  calls.Watch(t);
  rt.StepFrames(36);
  EXPECT_NEAR(value, GetParam().early, 1e-4f);
  // Brings the total to 30 * count - 1 frames, one short of the end: 119 for four passes. The two
  // steps that follow cross the end.
  rt.StepFrames(30 * GetParam().count - 37);
  EXPECT_TRUE(t.IsActive());
  rt.StepFrames(2);
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(value, GetParam().end, 1e-4f);
  EXPECT_EQ(calls.completes, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Yoyo, 4, 2.6f, 1.f},
                                           LoopCase{LoopType::Yoyo, 3, 2.6f, 3.f},
                                           LoopCase{LoopType::Restart, 3, 1.4f, 3.f},
                                           LoopCase{LoopType::Incremental, 3, 3.4f, 7.f}));

TEST(Tween, EndlessLoopsStopOnlyWhenKilled) {
  Runtime rt;
  float value = 0;
  Calls calls;
  Tween t =
      Tweens::Virtual(0.f, 1.f, 0.25f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
  calls.Watch(t);
  // Ten seconds is 40 passes of a quarter second, and none of them may count as a completion.
  rt.Advance(10.f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(calls.completes, 0);
  t.Kill();
  // Read after the kill, so the comparison shows that later frames write nothing more.
  const float stopped = value;
  rt.StepFrames(10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(value, stopped);
  EXPECT_EQ(calls.kills, 1);
  EXPECT_EQ(calls.completes, 0);
}

struct KillCase {
  bool complete;
  float value;
  int completes;
};

class TweenKilling : public ::testing::TestWithParam<KillCase> {};

TEST_P(TweenKilling, JumpsToTheEndOnlyWhenCompleting) {
  Runtime rt;
  float value = 0;
  Calls calls;
  Tween t = Tweens::Virtual(0.f, 10.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  calls.Watch(t);
  rt.StepFrames(30);
  // Halfway through, the linear value is 5. Completing writes 10 and raises OnComplete before the
  // tween is gone; a plain kill leaves 5 and raises OnKill alone.
  t.Kill(GetParam().complete);
  t.Kill(GetParam().complete);  // a dead handle does nothing
  rt.StepFrames(40);
  EXPECT_NEAR(value, GetParam().value, 1e-3f);
  EXPECT_EQ(calls.completes, GetParam().completes);
  EXPECT_EQ(calls.kills, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenKilling,
                         ::testing::Values(KillCase{true, 10.f, 1}, KillCase{false, 5.f, 0}));

TEST(Tween, KillByTargetLeavesOtherTargetsAlone) {
  Runtime rt;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  Tweens::MoveLocal(a->transform(), Vec3(1, 0, 0), 1.f);
  Tweens::Scale(a->transform(), 2.f, 1.f);
  Sequence s = Tweens::NewSequence();
  // The sequence is tied to the GameObject, while the two tweens above are tied to its Transform.
  // These are separate keys, which is why the kills below return 2 and then 1.
  s.AppendInterval(5.f).SetTarget(a);
  Tween other = Tweens::MoveLocal(b->transform(), Vec3(1, 0, 0), 1.f);
  rt.StepFrames(10);
  const Vec3 aAt = a->transform().localPosition();
  EXPECT_EQ(Tweens::Kill(&a->transform(), false), 2);
  EXPECT_EQ(Tweens::Kill(a), 1);
  // Long enough for the tween on b to finish its 60 frames, so its end position proves that it was
  // never interrupted.
  rt.StepFrames(60);
  EXPECT_EQ(a->transform().localPosition(), aAt);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(b->transform().localPosition(), Vec3(1, 0, 0));
}

TEST(Tween, KillAllEndsEveryTween) {
  Runtime rt;
  float a = 0, b = 0;
  Tweens::Virtual(0.f, 1.f, 1.f, [&](float v) { a = v; });
  Tweens::Virtual(0.f, 1.f, 1.f, [&](float v) { b = v; }).SetUpdate(true);
  rt.StepFrames(5);
  // Tweens on scaled and on real time are both reached, and completing writes their end values at
  // once, without another step.
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(TweenEngine::Current()->running(), 0u);
}

TEST(Tween, UnscaledTweensAndCallsKeepRealTimeAtAnyTimeScale) {
  Runtime rt;
  Time::SetTimeScale(2.f);
  Tween scaled = Tweens::Virtual(0.f, 1.f, 1.f, {});
  Tween unscaled = Tweens::Virtual(0.f, 1.f, 1.f, {}).SetUpdate(true);
  int scaledCalls = 0, unscaledCalls = 0;
  Tweens::DelayedCall(1.f, [&] { ++scaledCalls; });
  Tweens::DelayedCall(
      1.f, [&] { ++unscaledCalls; }, true);
  // Half a real second, which at time scale 2 is a full scaled second. The scaled tween and call
  // are done, while the unscaled ones need all 60 frames.
  rt.StepFrames(30);
  EXPECT_FALSE(scaled.IsActive());
  EXPECT_EQ(scaledCalls, 1);
  EXPECT_TRUE(unscaled.IsActive());
  EXPECT_EQ(unscaledCalls, 0);
  rt.StepFrames(29);
  EXPECT_TRUE(unscaled.IsActive());
  rt.Step();
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_EQ(unscaledCalls, 1);
}

TEST(Tween, SpeedBasedTakesDistanceOverSpeed) {
  Runtime rt;
  auto* o = GameObject::Create("o");
  o->transform().SetPosition({1, 0, 0});
  // With SetSpeedBased the third argument is read as units per second. The distance from 1 to 7 is
  // 6, so at speed 3 the move takes 2 seconds, or 120 frames, and is at x = 4 after 60.
  Tween t = Tweens::Move(o->transform(), Vec3(7, 0, 0), 3.f).SetSpeedBased().SetEase(Ease::Linear);
  rt.StepFrames(60);
  ExpectNear(o->transform().position(), Vec3(4, 0, 0), 1e-3f);
  rt.StepFrames(59);
  EXPECT_TRUE(t.IsActive());
  rt.Step();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(o->transform().position(), Vec3(7, 0, 0));
}

TEST(Tween, RelativeEndsAtStartPlusChange) {
  Runtime rt;
  auto* o = GameObject::Create("o");
  o->transform().SetLocalPosition({2, 0, 1});
  // The vector is a change and not a destination: (2, 0, 1) + (1, 0, 0) gives (3, 0, 1). As an
  // absolute target it would have ended at (1, 0, 0).
  Tweens::MoveLocal(o->transform(), Vec3(1, 0, 0), 0.5f).SetRelative();
  rt.StepFrames(31);
  EXPECT_EQ(o->transform().localPosition(), Vec3(3, 0, 1));
}

TEST(Tween, OnADestroyedObjectStopsWithoutCallbacks) {
  Runtime rt;
  auto* o = GameObject::Create("o");
  Calls calls;
  Tween t = Tweens::MoveLocal(o->transform(), Vec3(1, 0, 0), 1.f);
  calls.Watch(t);
  rt.StepFrames(10);
  const int updates = calls.updates;
  // Losing the target is neither a completion nor a kill, so no callback of any kind may follow,
  // unlike with Tween::Kill.
  DestroyImmediate(o);
  rt.StepFrames(60);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(calls.updates, updates);
  EXPECT_EQ(calls.completes, 0);
  EXPECT_EQ(calls.kills, 0);
}

// Without callbacks a running tween takes the sweep's short path, which must still see the
// target's death before it writes.
TEST(Tween, OnADestroyedTargetStopsMidPassWithoutTouchingIt) {
  Runtime rt;
  auto* o = GameObject::Create("o");
  Tween move = Tweens::MoveLocal(o->transform(), Vec3(1, 0, 0), 1.f);
  // Runs on real time while the move runs on scaled time, so both kinds are checked against the
  // same dead Transform.
  Tween fade = Tweens::Scale(o->transform(), 2.f, 1.f).SetUpdate(true);
  rt.StepFrames(10);
  DestroyImmediate(o);
  rt.StepFrames(2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
}

TEST(Tween, AnEmptyStdFunctionIsNoCallback) {
  Runtime rt;
  // Calling an empty std::function throws std::bad_function_call, so each place that accepts one
  // has to treat it as absent. Ten frames take both the tween and the delayed call past their 0.1
  // seconds, where they would raise it.
  const std::function<void()> none;
  Tween t = Tweens::Virtual(0.f, 1.f, 0.1f, {}).OnUpdate(none).OnComplete(none).OnKill(none);
  Tweens::DelayedCall(0.1f, none);
  rt.StepFrames(10);
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, TweensColoursAndRotations) {
  Runtime rt;
  auto* o = GameObject::Create("o");
  Color colour{1, 0, 0, 1};
  Tweens::To(
      o, [&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 0}, 1.f)
      .SetEase(Ease::Linear);
  Tweens::RotateLocal(o->transform(), Euler(0, 90, 0), 1.f).SetEase(Ease::Linear);
  rt.StepFrames(30);
  EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
  EXPECT_NEAR(EulerAngles(o->transform().localRotation()).y, 45.f, 0.1f);
  rt.StepFrames(30);
  EXPECT_EQ(colour, (Color{0, 0, 1, 0}));
  // A quaternion and its negation are the same rotation, so the sign of the dot product is ignored
  // and only its closeness to 1 matters.
  EXPECT_NEAR(std::abs(glm::dot(o->transform().localRotation(), Euler(0, 90, 0))), 1.f, 1e-6f);
}

TEST(Tween, PausedTweensHoldTheirPlace) {
  Runtime rt;
  Tween t = Tweens::Virtual(0.f, 1.f, 1.f, {});
  rt.StepFrames(30);
  t.Pause();
  // These frames must not count towards the duration: 30 before the pause and 30 after Play make
  // up the full 60.
  rt.StepFrames(100);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  rt.StepFrames(30);
  EXPECT_FALSE(t.IsActive());
}

// Loading a world kills every tween from inside a tween's completion and starts new ones.
TEST(Tween, CallbacksMayKillEverythingAndStartAgain) {
  Runtime rt;
  float cover = 0, other = 0, next = 0;
  Tweens::Virtual(0.f, 1.f, 0.5f, [&](float v) { other = v; });
  Tweens::Virtual(0.f, 1.f, 0.25f, [&](float v) { cover = v; }).OnComplete([&] {
    // Removes the tween whose completion is running as well as the other one, which is a quarter
    // second from its end. The tween started next must survive this call and finish within the
    // following 20 frames.
    Tweens::KillAll();
    Tweens::Virtual(0.f, 1.f, 0.25f, [&](float v) { next = v; });
  });
  rt.StepFrames(15);
  EXPECT_EQ(cover, 1.f);
  const float stopped = other;
  rt.StepFrames(20);
  EXPECT_EQ(other, stopped);
  EXPECT_EQ(next, 1.f);
}

TEST(Tween, KillingItselfWhileUpdatingIsSafe) {
  Runtime rt;
  int updates = 0;
  // Declared before the assignment so that the setter can capture the handle by reference and kill
  // its own tween. The third write is the last, even though the engine is in the middle of
  // updating it.
  Tween t;
  t = Tweens::Virtual(0.f, 1.f, 1.f, [&](float) {
    if (++updates == 3) t.Kill();
  });
  rt.StepFrames(10);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, AHandleKeptPastItsRuntimeStaysDead) {
  Tween old;
  {
    Runtime first;
    old = Tweens::Virtual(0.f, 1.f, 1.f, {});
  }
  Runtime second;
  Tween fresh = Tweens::Virtual(0.f, 1.f, 1.f, {});
  EXPECT_FALSE(old.IsActive());
  // Both handles come from the first tween of their own runtime, so a handle matched by position
  // alone could hit the wrong one. Killing through the old handle must leave the new tween
  // running.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

TEST(Tween, BadValuesAreLoggedAndReplaced) {
  Runtime rt;
  LogCapture log;
  // Each bad value is replaced and not refused: duration and delay become 0 and the loop count
  // becomes 1. The tween is therefore valid and ends on the first step.
  Tween t = Tweens::Virtual(0.f, 1.f, -1.f, {}).SetDelay(-2.f).SetLoops(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A tween's duration must be zero or more; using 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A tween's delay must be zero or more; using 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Loops are a count of 1 or more, or -1 for endless; playing once"));
  rt.Step();
  EXPECT_FALSE(t.IsActive());
  // With no target and no getter there is nothing to read a start from, and the returned handle is
  // inactive from the beginning.
  EXPECT_FALSE(Tweens::To<float>(
                   nullptr, nullptr, [](float) {}, 1.f, 1.f)
                   .IsActive());
}

}  // namespace
}  // namespace hatch
