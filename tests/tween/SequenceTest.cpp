/*
 * Builds sequences from slides, intervals and callbacks, steps the runtime frame by frame at 60 a
 * second, and checks positions and call counts on both sides of each boundary. The tests cover
 * where steps are placed, how they loop and nest, and what ends them: a kill, a forced completion,
 * a destroyed target or a callback that kills its own sequence. A sequence is put together before
 * its first step, because afterwards it refuses changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

using testing::ExpectNear;

// A scene object whose local position the sequences under test move.
struct Mover {
  // Declared first, so it exists before the object is created and is destroyed after the other
  // members.
  Runtime rt;
  GameObject* o = GameObject::Create("o");
  Transform& t = o->transform();
  // Linear, so that a position can be worked out straight from the frame count.
  Tween Slide(const Vec3& to, float duration) {
    return Tweens::MoveLocal(t, to, duration).SetEase(Ease::Linear);
  }
};

TEST(TweenSequence, InsertedCallbackFiresInTheFrameThatCrossesItsTime) {
  Runtime rt;
  std::vector<std::int64_t> frames;
  Sequence s = Tweens::NewSequence();
  s.InsertCallback(0.f, [&] { frames.push_back(Time::frameCount()); })
      .InsertCallback(0.5f, [&] { frames.push_back(Time::frameCount()); })
      .AppendInterval(1.f);
  // Time 0 is crossed in frame 1 and 0.5 s in frame 30, so after 29 frames only the first has
  // fired. The 40 frames that follow also show that neither fires twice.
  rt.StepFrames(29);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
  rt.StepFrames(40);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 30}));
}

TEST(TweenSequence, JoinRunsBesideTheLastAppendAndIntervalsShiftWhatFollows) {
  Mover m;
  auto* other = GameObject::Create("other");
  int done = 0;
  Sequence s = Tweens::NewSequence();
  // The slide and the joined move share 0 to 0.5 s, the interval lasts until 1 s, and the last
  // slide ends at 1.5 s. That is frame 90, so OnComplete is still silent at frame 89.
  s.Append(m.Slide(Vec3(1, 0, 0), 0.5f))
      .Join(Tweens::MoveLocal(other->transform(), Vec3(0, 2, 0), 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .Append(m.Slide(Vec3(1, 1, 0), 0.5f));
  s.OnComplete([&] { ++done; });
  m.rt.StepFrames(15);
  ExpectNear(m.t.localPosition(), Vec3(0.5f, 0, 0));
  ExpectNear(other->transform().localPosition(), Vec3(0, 1, 0));
  m.rt.StepFrames(45);  // 1 s: the interval is over, the last slide just begins
  ExpectNear(m.t.localPosition(), Vec3(1, 0, 0));
  m.rt.StepFrames(15);
  ExpectNear(m.t.localPosition(), Vec3(1, 0.5f, 0));
  m.rt.StepFrames(14);
  EXPECT_EQ(done, 0);
  m.rt.Step();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(m.t.localPosition(), Vec3(1, 1, 0));
}

TEST(TweenSequence, PrependIntervalDelaysEverythingPlacedSoFar) {
  Mover m;
  int calls = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(m.Slide(Vec3(1, 0, 0), 0.5f)).InsertCallback(0.f, [&] { ++calls; });
  // Moves both the slide and the callback from 0 to 0.5 s. At frame 45, or 0.75 s, the slide is
  // half way.
  s.PrependInterval(0.5f);
  m.rt.StepFrames(29);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m.t.localPosition(), Vec3(0));  // owned by the sequence: it doesn't run alone
  m.rt.StepFrames(16);
  EXPECT_EQ(calls, 1);
  ExpectNear(m.t.localPosition(), Vec3(0.5f, 0, 0));
}

TEST(TweenSequence, StepsStartFromWhereThePreviousOnesEnded) {
  Mover m;
  Sequence s = Tweens::NewSequence();
  // The relative step takes its start when its turn comes, at (1, 0, 0), not when it is made;
  // adding (0, 1, 0) gives (1, 1, 0).
  s.Append(m.Slide(Vec3(1, 0, 0), 0.25f)).Append(m.Slide(Vec3(0, 1, 0), 0.25f).SetRelative());
  m.rt.StepFrames(31);
  EXPECT_EQ(m.t.localPosition(), Vec3(1, 1, 0));
}

TEST(TweenSequence, NestedTweensKeepTheirOwnEasing) {
  Mover m;
  Sequence s = Tweens::NewSequence();
  // At 1 s the move is half way through its own time, and InQuad gives 0.5 * 0.5 = 0.25 of the 4
  // units.
  s.AppendInterval(0.5f).Append(Tweens::MoveLocal(m.t, Vec3(4, 0, 0), 1.f).SetEase(Ease::InQuad));
  m.rt.StepFrames(60);
  ExpectNear(m.t.localPosition(), Vec3(1, 0, 0), 1e-3f);
}

struct SequenceLoopCase {
  LoopType type;
  int count;
  float earlyX;  // a fifth into the second pass: rewound and going again, or coming back
  float endX;
};

class TweenSequenceLoops : public ::testing::TestWithParam<SequenceLoopCase> {};

TEST_P(TweenSequenceLoops, ReplayEveryStepAndCallbackEachPass) {
  Mover m;
  int calls = 0, completes = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(m.Slide(Vec3(1, 0, 0), 0.25f)).InsertCallback(0.1f, [&] { ++calls; });
  s.SetLoops(GetParam().count, GetParam().type).OnComplete([&] { ++completes; });
  // A pass is 15 frames, so this is 3 frames into the second: 3 / 15 = 0.2 when restarted, 1 - 0.2
  // = 0.8 when coming back.
  m.rt.StepFrames(18);
  EXPECT_NEAR(m.t.localPosition().x, GetParam().earlyX, 1e-4f);
  // Brings the total to 15 * count + 1, one frame past the end: 46 for three passes, 31 for two.
  m.rt.StepFrames(15 * GetParam().count - 17);
  EXPECT_FALSE(s.IsActive());
  // One call for each pass, the backward one of a yoyo included.
  EXPECT_EQ(calls, GetParam().count);
  EXPECT_EQ(completes, 1);
  EXPECT_NEAR(m.t.localPosition().x, GetParam().endX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenSequenceLoops,
                         ::testing::Values(SequenceLoopCase{LoopType::Restart, 3, 0.2f, 1.f},
                                           SequenceLoopCase{LoopType::Yoyo, 2, 0.8f, 0.f}));

// Up then down again, looping: every pass draws the same triangle, whichever way it runs.
TEST(TweenSequence, LoopedPassesPlaceOnlyTheStepsThePlayheadCrossed) {
  for (const LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    SCOPED_TRACE(static_cast<int>(type));
    Runtime rt;
    float value = 0;
    auto step = [&](float to) {
      // There is no target object here, only a getter and a setter on the local value, so both
      // steps share that float.
      return Tweens::To<float>(
                 nullptr, [&] { return value; }, [&](float v) { value = v; }, to, 0.5f)
          .SetEase(Ease::Linear);
    };
    Sequence s = Tweens::NewSequence();
    s.Append(step(1.f)).Append(step(0.f));
    s.SetLoops(-1, type);
    for (int frame = 9; frame <= 180; frame += 9) {
      rt.StepFrames(9);
      // Place within the current one second pass: frame 45 is 0.75, so 2 - 1.5 = 0.5 is expected
      // on the way down. The triangle is symmetric, so a reversed pass draws the same shape.
      const float pass = std::fmod(static_cast<float>(frame) / 60.f, 1.f);
      EXPECT_NEAR(value, pass < 0.5f ? 2.f * pass : 2.f - 2.f * pass, 1e-3f) << "frame " << frame;
    }
  }
}

TEST(TweenSequence, KillStopsEveryStepWhereItIs) {
  Mover m;
  int calls = 0, kills = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(m.Slide(Vec3(1, 0, 0), 0.5f).OnKill([&] { ++kills; }))
      .AppendCallback([&] { ++calls; })
      .Append(m.Slide(Vec3(2, 0, 0), 0.5f));
  m.rt.StepFrames(15);
  // Half way through the first slide. Its own OnKill runs although only the sequence was killed,
  // while the callback and the second slide, still ahead, never happen.
  s.Kill();
  const Vec3 stopped = m.t.localPosition();
  m.rt.StepFrames(60);
  EXPECT_EQ(m.t.localPosition(), stopped);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(kills, 1);
}

TEST(TweenSequence, CompletingPutsEveryStepAtItsEndButSkipsPlacedCallbacks) {
  Mover m;
  auto* other = GameObject::Create("other");
  int calls = 0, stepCompletes = 0, completes = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(m.Slide(Vec3(1, 0, 0), 0.5f))
      .AppendCallback([&] { ++calls; })
      .Append(Tweens::Scale(other->transform(), 3.f, 0.5f).OnComplete([&] { ++stepCompletes; }));
  s.OnComplete([&] { ++completes; });
  m.rt.StepFrames(5);
  // Five frames in, the second step has not begun, yet it is put at its end and its own OnComplete
  // runs. Only the callback placed between the steps is passed over.
  s.Complete();
  EXPECT_EQ(m.t.localPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(other->transform().localScale(), Vec3(3));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(stepCompletes, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST(TweenSequence, KilledFromItsOwnCallbackRunsNothingMore) {
  Mover m;
  int later = 0;
  Sequence s = Tweens::NewSequence();
  // Callbacks take up no time, so both sit at 0 and would run in the same frame; the kill has to
  // stop the second one within that frame.
  s.AppendCallback([&] { s.Kill(); }).AppendCallback([&] { ++later; });
  s.Append(m.Slide(Vec3(1, 0, 0), 0.5f));
  m.rt.StepFrames(40);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(m.t.localPosition(), Vec3(0));
}

TEST(TweenSequence, AStepOnADestroyedObjectDropsOutQuietly) {
  Mover m;
  auto* doomed = GameObject::Create("doomed");
  int doomedCalls = 0, completes = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocal(doomed->transform(), Vec3(1, 0, 0), 0.5f).OnKill([&] {
     ++doomedCalls;
   })).Join(m.Slide(Vec3(1, 0, 0), 1.f));
  s.OnComplete([&] { ++completes; });
  m.rt.StepFrames(10);
  // Its step is gone without OnKill being called, and the joined slide carries the sequence to its
  // normal completion at 1 s.
  DestroyImmediate(doomed);
  m.rt.StepFrames(60);
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(m.t.localPosition(), Vec3(1, 0, 0));
}

TEST(TweenSequence, NestedSequencesPlayInTheirPlace) {
  Mover m;
  int calls = 0;
  Sequence inner = Tweens::NewSequence();
  // The inner callback sits at the inner sequence's own 0, which becomes 0.25 s, frame 15, once it
  // is appended to the outer one.
  inner.AppendCallback([&] { ++calls; }).Append(m.Slide(Vec3(0, 1, 0), 0.25f).SetRelative());
  Sequence outer = Tweens::NewSequence();
  outer.Append(m.Slide(Vec3(1, 0, 0), 0.25f)).Append(inner);
  m.rt.StepFrames(14);
  EXPECT_EQ(calls, 0);
  m.rt.Step();  // 0.25 s: the inner sequence starts
  EXPECT_EQ(calls, 1);
  m.rt.StepFrames(15);
  EXPECT_EQ(m.t.localPosition(), Vec3(1, 1, 0));
  EXPECT_FALSE(inner.IsActive());
}

TEST(TweenSequence, CannotChangeOnceStarted) {
  Mover m;
  LogCapture log;
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(1.f);
  // One step is enough to start the sequence, and from then on Append logs an error instead of
  // taking the tween.
  m.rt.Step();
  Tween late = m.Slide(Vec3(1, 0, 0), 0.25f);
  s.Append(late);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A sequence can't be changed once it has started"));
  m.rt.StepFrames(16);  // the refused tween still runs on its own
  EXPECT_EQ(m.t.localPosition(), Vec3(1, 0, 0));
}

}  // namespace
}  // namespace hatch
