// What timed behaviour costs a frame: a delayed call, a repeating call started and
// cancelled, a routine run to its end, and an object taken from the pool and parked again.
// Each reports heap allocations per iteration, which must be zero once the lists are warm.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/support/AllocationCounter.h"
#include "core/Pool.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

class Caller : public Behaviour {
  HATCH_COMPONENT(Caller, Behaviour)
 public:
  int fired = 0;
  Routine TwoFrames(float step) {
    co_await NextFrame();
    co_await Wait(step);
    ++fired;
  }
};
HATCH_REGISTER(Caller, [](auto&) {})

// A capture larger than any small-buffer std::function keeps inline.
struct Payload {
  std::array<float, 12> values{};
};

void BM_DelayedCallWithLargeCapture(benchmark::State& state) {
  Runtime rt;
  auto* owner = GameObject::Create("owner")->AddComponent<Caller>();
  const Payload payload;
  auto invoke = [&] {
    owner->Invoke("pulse", 0.f, [owner, payload] { owner->fired += payload.values[0] == 0.f; });
  };
  for (int i = 0; i < 3; ++i) invoke(), rt.Step(), rt.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    invoke();
    rt.Step();
  }
  bench::ReportAllocations(state, before, "allocs/call");
}
BENCHMARK(BM_DelayedCallWithLargeCapture);

void BM_RepeatingCallStartedAndCancelled(benchmark::State& state) {
  Runtime rt;
  auto* owner = GameObject::Create("owner")->AddComponent<Caller>();
  auto cycle = [&] {
    owner->InvokeRepeating("a repeating call with a long name", 0.f, 0.f,
                           [owner] { ++owner->fired; });
    rt.Step();
    owner->CancelInvoke("a repeating call with a long name");
  };
  for (int i = 0; i < 3; ++i) cycle();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) cycle();
  bench::ReportAllocations(state, before, "allocs/call");
}
BENCHMARK(BM_RepeatingCallStartedAndCancelled);

void BM_RoutineRunToItsEnd(benchmark::State& state) {
  Runtime rt;
  auto* owner = GameObject::Create("owner")->AddComponent<Caller>();
  auto cycle = [&] {
    owner->StartRoutine(owner->TwoFrames(0.f));
    rt.StepFrames(3);
  };
  for (int i = 0; i < 3; ++i) cycle();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) cycle();
  bench::ReportAllocations(state, before, "allocs/routine");
}
BENCHMARK(BM_RoutineRunToItsEnd);

void BM_PoolGetAndPut(benchmark::State& state) {
  Runtime rt;
  Pool* pool = GameObject::Create("pool")->AddComponent<Pool>();
  Transform* templ = &GameObject::Create("a pooled thing with a long name")->transform();
  Transform* parent = &GameObject::Create("parent")->transform();
  for (int i = 0; i < 3; ++i) pool->Put(pool->Get(templ, parent));
  rt.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) pool->Put(pool->Get(templ, parent));
  bench::ReportAllocations(state, before, "allocs/cycle");
}
BENCHMARK(BM_PoolGetAndPut);

}  // namespace
}  // namespace hatch
