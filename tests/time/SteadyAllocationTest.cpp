// Its own program: it counts heap allocations with a replaced operator new, to show that
// delayed and repeating calls, a couple of hundred at once, leave the heap alone once the
// first has been scheduled.
#include <gtest/gtest.h>

#include <vector>

#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "tests/support/CountingNew.h"
#include "tests/time/Ticker.h"

namespace hatch {
namespace {

using test::Ticker;

TEST(SteadyAllocations, ANewHighOfCallsFindsRoomMadeAhead) {
  Runtime rt;
  constexpr int kTickers = 120;  // 240 calls at once
  std::vector<Ticker*> tickers;
  for (int i = 0; i < kTickers; ++i)
    tickers.push_back(GameObject::Create("ticker")->AddComponent<Ticker>());
  tickers[0]->Invoke("Tick", 0.f, &Ticker::Tick);  // the store, the names
  tickers[0]->InvokeRepeating("Tock", 0.f, 0.1f, &Ticker::Tick);
  tickers[0]->CancelInvoke();
  rt.StepFrames(2);

  const std::size_t before = test::HeapAllocations();
  for (int i = 0; i < kTickers; ++i) {
    tickers[i]->Invoke("Tick", 0.05f * static_cast<float>(i % 7), &Ticker::Tick);
    tickers[i]->InvokeRepeating("Tock", 0.1f, 0.1f, &Ticker::Tick);
  }
  rt.Advance(0.5f);
  for (Ticker* t : tickers) t->CancelInvoke("Tock");
  rt.Advance(0.5f);
  EXPECT_EQ(test::HeapAllocations() - before, 0u);
  for (Ticker* t : tickers) ASSERT_EQ(t->ticks, 1 + 5);  // the one-shot, then a tock each 0.1 s
}

}  // namespace
}  // namespace hatch
