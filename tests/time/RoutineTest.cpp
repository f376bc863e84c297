/*
 * Checks when a component's routines resume, what stops them and whom they run as. Walker's
 * routines each wait in their own way and note what happened with the frame number, as in
 * "next@2", so one journal comparison covers both order and timing. A test makes its Runtime,
 * starts routines through StartRoutine, steps frames and compares. A routine runs up to its first
 * wait as soon as it is started.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/OwnerScope.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

// Writes what happens, with the frame it happened in, to a journal.
class Walker : public Behaviour {
  HATCH_COMPONENT(Walker, Behaviour)
 public:
  std::vector<std::string> journal;
  // Steps waits on this; a test opens it between frames.
  bool gate = false;

  void Note(const std::string& what) {
    // The count is 0 until the first step, so a note made before any frame ends in "@0".
    journal.push_back(what + "@" + std::to_string(Time::frameCount()));
  }
  void LateUpdate() override {
    if (noteLate) Note("late");
  }
  bool noteLate = false;

  Routine Steps() {
    Note("start");
    co_await NextFrame();
    Note("next");
    co_await Wait(0.5f);
    Note("waited");
    co_await Until([this] { return gate; });
    Note("gate");
    // Waits for the whole nested routine, then goes on in the same frame that Inner finishes.
    co_await Inner();
    Note("after inner");
  }
  Routine Inner() {
    Note("inner");
    co_await NextFrame();
    Note("inner done");
  }
  Routine Forever() {
    // Has no end of its own, so ticks cease only when something stops it.
    for (;;) {
      co_await NextFrame();
      Note("tick");
    }
  }
  Routine Sleep(float seconds, bool realtime) {
    co_await (realtime ? WaitRealtime(seconds) : Wait(seconds));
    Note("woke");
  }
  // The routine keeps the reference across its wait, so the caller's variable must outlive it.
  // Reading the owner after the wait tests the resumption, not the start.
  Routine RecordOwner(Object*& owner) {
    co_await NextFrame();
    owner = OwnerScope::Current();
  }
  // A frame with a large local, to share the frame pool with small ones.
  Routine Count(int from, int frames) {
    // Holds at most 64 frames' worth of values. Slots not reached stay zero, so the sum covers
    // just the values written: from 10 for 2 frames gives 10 + 11 = 21.
    std::array<int, 64> seen{};
    for (int i = 0; i < frames; ++i) {
      seen[static_cast<std::size_t>(i)] = from + i;
      co_await NextFrame();
    }
    Note(std::to_string(std::accumulate(seen.begin(), seen.end(), 0)));
  }
  Routine AtEndOfFrame() {
    co_await EndOfFrame();
    Note("eof");
  }
};
HATCH_REGISTER(Walker, [](auto&) {})

using Lines = std::vector<std::string>;

TEST(Routines, ResumeAfterFramesTimePredicatesAndNestedRoutines) {
  Runtime rt;
  auto* w = GameObject::Create("w")->AddComponent<Walker>();
  rt.Step();  // frame 1
  w->StartRoutine(w->Steps());
  rt.Step();         // frame 2
  rt.Advance(0.5f);  // frames 3..32; the wait began in frame 2 at t = 2/60
  // Frames 33 to 37 pass with the gate closed and add nothing. It opens before frame 38, where the
  // predicate holds and Inner starts at once; its one-frame wait ends in 39.
  rt.StepFrames(5);
  w->gate = true;
  rt.StepFrames(3);
  EXPECT_EQ(w->journal, (Lines{"start@1", "next@2", "waited@32", "gate@38", "inner@38",
                               "inner done@39", "after inner@39"}));
}

struct SleepCase {
  float timeScale;
  bool realtime;
  const char* expected;  // the frame a half-second sleep started before frame 1 ends on
};

class Sleeps : public ::testing::TestWithParam<SleepCase> {};

TEST_P(Sleeps, WaitFollowsScaledTimeAndWaitRealtimeRealTime) {
  Runtime rt;
  Time::SetTimeScale(GetParam().timeScale);
  auto* w = GameObject::Create("w")->AddComponent<Walker>();
  w->StartRoutine(w->Sleep(0.5f, GetParam().realtime));
  // Ten frames more than the longest expected sleep, so one that wakes late still shows in the
  // journal.
  rt.StepFrames(40);
  const Lines expected = *GetParam().expected ? Lines{GetParam().expected} : Lines{};
  EXPECT_EQ(w->journal, expected);
}

// Half a second is 30 frames at scale 1, 30 / 1.5 = 20 at 1.5 and 15 at 2. At scale 0 a scaled
// sleep never ends, while the realtime ones wake at frame 30 whether the scale is 2 or 0.
INSTANTIATE_TEST_SUITE_P(
    TimeScales, Sleeps,
    ::testing::Values(SleepCase{1.f, false, "woke@30"}, SleepCase{1.5f, false, "woke@20"},
                      SleepCase{2.f, false, "woke@15"}, SleepCase{0.f, false, ""},
                      SleepCase{2.f, true, "woke@30"}, SleepCase{0.f, true, "woke@30"}));

TEST(Routines, ResumeAsTheirComponentSoWhatTheyStartIsTheirs) {
  Runtime rt;
  auto* w = GameObject::Create("w")->AddComponent<Walker>();
  Object* owner = nullptr;
  w->StartRoutine(w->RecordOwner(owner));
  rt.Step();
  EXPECT_EQ(owner, w);
}

TEST(Routines, EndOfFrameResumesAfterLateUpdate) {
  Runtime rt;
  auto* w = GameObject::Create("w")->AddComponent<Walker>();
  w->noteLate = true;
  rt.Step();
  // Started between frames, so its end of frame is that of frame 2, after that frame's LateUpdate.
  w->StartRoutine(w->AtEndOfFrame());
  rt.Step();
  EXPECT_EQ(w->journal, (Lines{"late@1", "late@2", "eof@2"}));
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrTheComponentDestroyed) {
  Runtime rt;
  auto* a = GameObject::Create("a")->AddComponent<Walker>();
  auto* b = GameObject::Create("b")->AddComponent<Walker>();
  a->StartRoutine(a->Forever());
  b->StartRoutine(b->Forever());
  rt.StepFrames(2);
  a->gameObject().SetActive(false);
  Destroy(&b->gameObject());
  // Both routines would tick in these frames if they were still running.
  rt.StepFrames(3);
  a->gameObject().SetActive(true);
  rt.StepFrames(2);
  // Only a's journal is read, because b went with its object.
  EXPECT_EQ(a->journal, (Lines{"tick@1", "tick@2"}));  // not restarted by activation
}

TEST(Routines, StopRoutineStopsOnlyThatOne) {
  Runtime rt;
  auto* w = GameObject::Create("w")->AddComponent<Walker>();
  RoutineHandle first = w->StartRoutine(w->Forever());
  w->StartRoutine(w->AtEndOfFrame());
  // Stopped before a frame has run, so Forever leaves no tick, while the other routine still
  // finishes.
  w->StopRoutine(first);
  rt.StepFrames(2);
  EXPECT_EQ(w->journal, (Lines{"eof@1"}));
}

TEST(Routines, FramesReusedFromFinishedRoutinesStartClean) {
  Runtime rt;
  auto* w = GameObject::Create("w")->AddComponent<Walker>();
  // Later rounds start routines after earlier ones have finished or been stopped, so their frames
  // can be reused.
  for (int round = 0; round < 3; ++round) {
    w->journal.clear();
    // Its values start at 1000, so any left behind in a reused frame would plainly spoil the small
    // sums below.
    const RoutineHandle stopped = w->StartRoutine(w->Count(1000, 50));
    w->StartRoutine(w->Count(1, 3));   // 1 + 2 + 3
    w->StartRoutine(w->Count(10, 2));  // 10 + 11
    w->StartRoutine(w->AtEndOfFrame());
    rt.StepFrames(1);
    w->StopRoutine(stopped);
    rt.StepFrames(4);
    // A round takes 1 + 4 = 5 frames, so round 1 starts at frame 6 and expects eof@6, 21@7 and
    // 6@8. The stopped routine never gets to its note.
    EXPECT_EQ(w->journal,
              (Lines{"eof@" + std::to_string(5 * round + 1), "21@" + std::to_string(5 * round + 2),
                     "6@" + std::to_string(5 * round + 3)}))
        << "round " << round;
  }
}

TEST(Routines, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  Runtime rt;
  auto* w = GameObject::Create("w")->AddComponent<Walker>();
  w->gameObject().SetActive(false);
  // Made before the start, so that it catches the message the refusal logs.
  LogCapture log;
  RoutineHandle h = w->StartRoutine(w->Forever());
  EXPECT_FALSE(h.valid());
  EXPECT_FALSE(log.entries().empty());
  // Frames pass to show that the refused routine was not merely put off.
  rt.StepFrames(2);
  EXPECT_TRUE(w->journal.empty());
}

}  // namespace
}  // namespace hatch
