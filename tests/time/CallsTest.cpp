/*
 * Checks the named calls a component schedules for later, once or repeatedly, by driving simulated
 * time and counting what ran. Each test first makes a Runtime of its own, then adds a Ticker to a
 * new object, schedules with Invoke or InvokeRepeating and advances the clock. Counters and
 * IsInvoking then tell which calls ran and which are still pending.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>

#include "platform/scene/OwnerScope.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "tests/time/Ticker.h"

namespace hatch {
namespace {

using test::Ticker;

// A time scale and the calls expected from a 0.1 s repeat while one unscaled second passes.
struct RateCase {
  float timeScale;
  int expectedPerSecond;
};

class RepeatingCalls : public ::testing::TestWithParam<RateCase> {};

TEST_P(RepeatingCalls, FollowGameTime) {
  Runtime rt;
  Time::SetTimeScale(GetParam().timeScale);
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->InvokeRepeating("Tick", 0.1f, 0.1f, &Ticker::Tick);
  // At scale 1.5 this takes game time to 1.5 s, so the calls due at 0.1, 0.2 and on to 1.5 make
  // 15.
  rt.Advance(1.f);
  EXPECT_EQ(t->ticks, GetParam().expectedPerSecond);
}

// At scale 0 game time stands still, so even the first call never falls due.
INSTANTIATE_TEST_SUITE_P(TimeScales, RepeatingCalls,
                         ::testing::Values(RateCase{1.f, 10}, RateCase{1.5f, 15}, RateCase{2.f, 20},
                                           RateCase{0.f, 0}));

TEST(Calls, CancellingOneNameLeavesTheOthers) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->InvokeRepeating("Tick", 0.1f, 0.1f, &Ticker::Tick);
  t->InvokeRepeating("Tock", 0.1f, 0.1f, &Ticker::Tock);
  rt.Advance(0.5f);
  t->CancelInvoke("Tick");
  EXPECT_FALSE(t->IsInvoking("Tick"));
  EXPECT_TRUE(t->IsInvoking("Tock"));
  rt.Advance(0.5f);
  // Ticks end with the cancel at 0.5 s, after five; tocks go on for the whole second.
  EXPECT_EQ(t->ticks, 5);
  EXPECT_EQ(t->tocks, 10);
}

TEST(Calls, OneShotFiresOnceAtItsTimeAndIsNoLongerPending) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->Invoke("Tick", 0.25f, &Ticker::Tick);
  rt.Advance(0.2f);
  EXPECT_EQ(t->ticks, 0);
  // Game time goes from 0.2 to 0.3 s, past the due time of 0.25.
  rt.Advance(0.1f);
  EXPECT_EQ(t->ticks, 1);
  EXPECT_FALSE(t->IsInvoking());
  rt.Advance(1.f);
  EXPECT_EQ(t->ticks, 1);
}

TEST(Calls, ACallMayCancelAndRescheduleItself) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->InvokeRepeating("Tick", 0.1f, 0.1f, [t] {
    ++t->ticks;
    if (t->ticks == 3) {
      // The third tick, at 0.3 s, ends the repeat and takes the same name for a one-shot due a
      // second later, near 1.3 s. So there is no tock at 0.5 s and one by 1.5 s.
      t->CancelInvoke("Tick");
      t->Invoke("Tick", 1.f, &Ticker::Tock);
    }
  });
  rt.Advance(0.5f);
  EXPECT_EQ(t->ticks, 3);
  EXPECT_EQ(t->tocks, 0);
  rt.Advance(1.f);
  EXPECT_EQ(t->tocks, 1);
}

// The running call reads its capture after cancelling or replacing itself; the capture is
// too big for the function's inline storage, so a freed callable shows as use-after-free.
TEST(Calls, ARunningCallOutlivesItsOwnCancelOrReplacement) {
  for (const bool replace : {false, true}) {
    Runtime rt;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    std::string seen;
    const std::string note(64, 'x');
    t->InvokeRepeating("Tick", 0.1f, 0.1f, [t, note, replace, &seen] {
      t->CancelInvoke("Tick");
      if (replace) t->InvokeRepeating("Tick", 1.f, 1.f, &Ticker::Tock);
      seen = note;
    });
    // The replacement is first due a second after it is made, so it is still pending here and Tock
    // has not run.
    rt.Advance(0.5f);
    EXPECT_EQ(seen, note);
    EXPECT_EQ(t->IsInvoking("Tick"), replace);
  }
}

// A zero delay means the next pass: a call that keeps re-invoking itself runs once a frame.
TEST(Calls, AZeroDelayCallMadeByADueCallWaitsForTheNextFrame) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  // The function captures itself by reference, so this local must stay alive while the frames run.
  std::function<void()> again = [t, &again] {
    ++t->ticks;
    t->Invoke("again", 0.f, again);
  };
  t->Invoke("again", 0.f, again);
  rt.StepFrames(3);
  // One tick a frame; a call run again in the pass that made it would push the count past three.
  EXPECT_EQ(t->ticks, 3);
}

TEST(Calls, RunAsTheirComponentSoWhatTheyStartIsTheirs) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  Object* once = nullptr;
  Object* repeated = nullptr;
  // The owner is read inside the call, since only there does it show on whose behalf the call
  // runs.
  t->Invoke("once", 0.1f, [&once] { once = OwnerScope::Current(); });
  t->InvokeRepeating("repeated", 0.1f, 1.f, [&repeated] { repeated = OwnerScope::Current(); });
  rt.Advance(0.2f);
  EXPECT_EQ(once, t);
  EXPECT_EQ(repeated, t);
}

TEST(Calls, ACallKeepsEveryCapturedValueWhateverItsSize) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  std::array<int, 4> small{};
  std::array<int, 64> large{};  // beyond what a call holds inline
  std::iota(small.begin(), small.end(), 1);
  std::iota(large.begin(), large.end(), 1);
  int smallSum = 0, largeSum = 0;
  t->Invoke("small", 0.1f,
            [small, &smallSum] { smallSum = std::accumulate(small.begin(), small.end(), 0); });
  t->InvokeRepeating("large", 0.1f, 0.1f, [large, &largeSum] {
    largeSum += std::accumulate(large.begin(), large.end(), 0);
  });
  // Wiping the locals after scheduling proves that the calls hold their own copies: the sums stay
  // 1 + 2 + 3 + 4 = 10 and 64 * 65 / 2 = 2080.
  small.fill(0);
  large.fill(0);
  // The repeating call is due at 0.1 and 0.2 s, hence two sums; the later advance to 0.35 s adds
  // the one due at 0.3.
  rt.Advance(0.25f);
  EXPECT_EQ(smallSum, 10);
  EXPECT_EQ(largeSum, 2 * 2080);
  // The repeating one outlives many others made and dropped around it.
  for (int i = 0; i < 20; ++i) t->Invoke("filler", 0.f, [large] { (void)large; });
  rt.Advance(0.1f);
  EXPECT_EQ(largeSum, 3 * 2080);
}

TEST(Calls, NamesMatchByTheirTextWhereverItIsStored) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  {
    std::string name = "a name longer than any small string";
    t->InvokeRepeating(name, 0.1f, 0.1f, &Ticker::Tick);
    name.assign(name.size(), 'x');  // the caller's buffer changes and goes
  }
  const std::string copy = "a name longer than any small string";
  EXPECT_TRUE(t->IsInvoking(copy));
  // A prefix of a pending name is no match.
  EXPECT_FALSE(t->IsInvoking("a name longer"));
  EXPECT_FALSE(t->IsInvoking("never used"));
  // Cancelling a name that is not pending leaves the others alone: both ticks still come.
  t->CancelInvoke("never used");
  rt.Advance(0.2f);
  EXPECT_EQ(t->ticks, 2);
  t->CancelInvoke(std::string_view(copy).substr(0));
  EXPECT_FALSE(t->IsInvoking());
  rt.Advance(0.5f);
  EXPECT_EQ(t->ticks, 2);
}

TEST(Calls, DestroyedComponentsNeverGetTheirCalls) {
  Runtime rt;
  int calls = 0;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  // The capture is a local counter rather than the component, so a call that outlived its
  // component would show as a higher count.
  t->InvokeRepeating("Count", 0.1f, 0.1f, [&calls] { ++calls; });
  rt.Advance(0.25f);
  // Destroyed at 0.25 s, after the calls at 0.1 and 0.2 and before the third.
  Destroy(&t->gameObject());
  rt.Advance(1.f);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace hatch
