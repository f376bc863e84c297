// The frame loop's own cost: a scene of many updating objects, and pending repeating calls
// of which only a few are due each frame. Both report heap allocations per steady frame,
// which must stay at zero.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

class Spinner : public Behaviour {
  HATCH_COMPONENT(Spinner, Behaviour)
 public:
  float angle = 0;
  void Update() override { angle += 90.f * Time::deltaTime(); }
};
HATCH_REGISTER(Spinner, [](auto&) {})

void BM_FrameOfUpdatingObjects(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
  rt.StepFrames(3);  // past Start and the first growth of every list
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  bench::ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The calls are spread over `range(1)` seconds, so about range(0) / (60 * range(1)) are
// due per frame: the cost must follow the calls due, not the calls pending.
void BM_FrameWithPendingRepeatingCalls(benchmark::State& state) {
  Runtime rt;
  auto* owner = GameObject::Create("owner")->AddComponent<Spinner>();
  const int calls = static_cast<int>(state.range(0));
  const float period = static_cast<float>(state.range(1));
  int fired = 0;
  for (int i = 0; i < calls; ++i)
    owner->InvokeRepeating("call", period * static_cast<float>(i) / calls, period,
                           [&fired] { ++fired; });
  rt.StepFrames(3);
  const std::uint64_t before = bench::AllocationCount();
  const int firedBefore = fired;
  for (auto _ : state) rt.Step();
  bench::ReportAllocations(state, before);
  state.counters["due/frame"] = benchmark::Counter(static_cast<double>(fired - firedBefore) /
                                                   static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithPendingRepeatingCalls)
    ->Args({1000, 1})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hatch
