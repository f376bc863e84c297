// The tween engine's cost per frame: many running float tweens, and many short sequences.
// Both report heap allocations per steady frame, which must stay at zero. The same float
// tweens stepped with tweeny give the yardstick. Killing tweens one by one and by target
// must cost the same per kill at any count: compare the time per item across the counts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <tweeny/tweeny.h>

#include "bench/support/AllocationCounter.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Runtime.h"
#include "platform/tween/Tweens.h"

namespace hatch {
namespace {

constexpr float kLong = 1e6f;  // seconds: no tween ends while the benchmark runs

// Steps the runtime's frames once the tweens are made and running; range(0) items a frame.
void RunFrames(benchmark::State& state, Runtime& rt, std::vector<float>& values) {
  rt.StepFrames(3);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FloatTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (float& v : values)
    Tweens::To<float>(
        nullptr, [] { return 0.f; }, [&v](float x) { v = x; }, 1.f, kLong);
  RunFrames(state, rt, values);
}
BENCHMARK(BM_FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same tweens in tweeny: from 0 to 1, quadratic out, stepped by one 60 Hz frame.
void BM_FloatTweensTweeny(benchmark::State& state) {
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  std::vector<tweeny::tween<float>> tweens;
  for (std::size_t i = 0; i < values.size(); ++i)
    tweens.push_back(tweeny::from(0.f)
                         .to(1.f)
                         .during(static_cast<std::uint32_t>(kLong * 1000))
                         .via(tweeny::easing::quadraticOut));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (std::size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(16);
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatTweensTweeny)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sequences of five float steps, looping so that they keep running.
void BM_Sequences(benchmark::State& state) {
  Runtime rt;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (float& v : values) {
    Sequence s = Tweens::NewSequence();
    for (int step = 0; step < 5; ++step)
      s.Append(Tweens::To<float>(
          nullptr, [] { return 0.f; }, [&v](float x) { v = x; }, 1.f, 0.2f));
    s.SetLoops(-1);
  }
  RunFrames(state, rt, values);
}
BENCHMARK(BM_Sequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// range(0) tweens killed one by one through their handles, newest first.
void BM_KillOneByOne(benchmark::State& state) {
  Runtime rt;
  std::vector<Tween> tweens(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    for (Tween& t : tweens) t = Tweens::Virtual(0.f, 1.f, kLong, {});
    state.ResumeTiming();
    for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) it->Kill();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KillOneByOne)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// range(0) objects with two tweens each, killed by target one object at a time.
void BM_KillByTarget(benchmark::State& state) {
  Runtime rt;
  std::vector<Transform*> targets;
  for (int i = 0; i < state.range(0); ++i) targets.push_back(&GameObject::Create("o")->transform());
  for (auto _ : state) {
    state.PauseTiming();
    for (Transform* t : targets) {
      Tweens::Move(*t, Vec3(1.f), kLong);
      Tweens::Scale(*t, 2.f, kLong);
    }
    state.ResumeTiming();
    for (Transform* t : targets) Tweens::Kill(t);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KillByTarget)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hatch
