// What reading the clock and finding a loop service cost per call: both are read in every
// update, so they must cost a few loads, not a hash.
#include <benchmark/benchmark.h>

#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

template <int N>
struct Service : LoopService {
  explicit Service(FrameLoop&) {}
  int value = N;
};

void BM_ServiceLookup(benchmark::State& state) {
  Runtime rt;
  // A loop holds a handful of services; the one looked up is not the first made.
  rt.loop().Get<Service<0>>();
  rt.loop().Get<Service<1>>();
  rt.loop().Get<Service<2>>();
  rt.loop().Get<Service<3>>();
  FrameLoop& loop = rt.loop();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&loop);
    benchmark::DoNotOptimize(loop.Get<Service<2>>().value);
  }
}
BENCHMARK(BM_ServiceLookup);

void BM_ServiceFind(benchmark::State& state) {
  Runtime rt;
  rt.loop().Get<Service<0>>();
  rt.loop().Get<Service<1>>();
  FrameLoop& loop = rt.loop();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&loop);
    benchmark::DoNotOptimize(loop.Find<Service<1>>());
  }
}
BENCHMARK(BM_ServiceFind);

void BM_TimeDeltaTime(benchmark::State& state) {
  Runtime rt;
  rt.Step();
  for (auto _ : state) benchmark::DoNotOptimize(Time::deltaTime());
}
BENCHMARK(BM_TimeDeltaTime);

void BM_TimeTime(benchmark::State& state) {
  Runtime rt;
  rt.Step();
  for (auto _ : state) benchmark::DoNotOptimize(Time::time());
}
BENCHMARK(BM_TimeTime);

}  // namespace
}  // namespace hatch
