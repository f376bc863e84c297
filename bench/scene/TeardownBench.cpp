// Making and destroying many objects at once (a world's teardown) and raising an event: the
// first two must cost in proportion to the objects, the last must allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "platform/scene/Event.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

class Idler : public Behaviour {
  HATCH_COMPONENT(Idler, Behaviour)
 public:
  void Update() override {}
};
HATCH_REGISTER(Idler, [](auto&) {})

// range(0) root objects, each with a child, destroyed in one frame or cleared at once.
void BM_DestroyManyRoots(benchmark::State& state) {
  const bool clear = state.range(1) != 0;
  Runtime rt;
  std::vector<GameObject*> objects;
  for (auto _ : state) {
    state.PauseTiming();
    objects.clear();
    for (int i = 0; i < state.range(0); ++i) {
      GameObject* o = GameObject::Create("root");
      o->AddComponent<Idler>();
      objects.push_back(o);
    }
    state.ResumeTiming();
    for (GameObject* o : objects) GameObject::Create("child", &o->transform());
    if (clear) {
      rt.scene().Clear();
    } else {
      for (GameObject* o : objects) Destroy(o);
      rt.Step();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyManyRoots)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"objects", "clear"})
    ->Unit(benchmark::kMillisecond);

void BM_RaiseEvent(benchmark::State& state) {
  Runtime rt;
  Event<int> event;
  int total = 0;
  for (int i = 0; i < state.range(0); ++i) {
    auto* owner = GameObject::Create("listener")->AddComponent<Idler>();
    event.AddListener([&total](int v) { total += v; }, owner);
  }
  event.Invoke(1);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) event.Invoke(1);
  bench::ReportAllocations(state, before, "allocs/raise");
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaiseEvent)->Arg(16)->Arg(1000);

}  // namespace
}  // namespace hatch
