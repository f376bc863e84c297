// The tween engine's cost per frame, each figure beside the same work done with tweeny in
// the same run; the end of the run prints our time over tweeny's for every pair.
//
// Sections: running tweens (floats, setters, transforms, sequences), starting tweens, killing
// tweens, and the main that runs them and prints the ratios.
//
// Every figure also reports heap allocations per frame: running tweens must allocate
// nothing, and neither must starting them once the engine's pools have grown.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <tweeny/tweeny.h>

#include "bench/support/AllocationCounter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Runtime.h"
#include "platform/tween/Tweens.h"

namespace hatch {
namespace {

constexpr float kLong = 1e6f;           // seconds: no tween ends while the benchmark runs
constexpr std::uint32_t kFrameMs = 16;  // tweeny steps in milliseconds
constexpr float kStepSeconds = 0.2f;    // one step of a sequence
constexpr std::uint32_t kStepMs = 200;

// Tweeny's float tween as ours: 0 to 1, quadratic out, for kLong seconds.
tweeny::tween<float> TweenyFloat() {
  return tweeny::from(0.f)
      .to(1.f)
      .during(static_cast<std::uint32_t>(kLong * 1000))
      .via(tweeny::easing::quadraticOut);
}

// Steps the runtime's frames once the tweens are made and running; range(0) items a frame.
void RunFrames(benchmark::State& state, Runtime& rt, const void* written) {
  rt.StepFrames(3);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(written);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// --- Running tweens -----------------------------------------------------------------------

// Floats written in place.
void BM_FloatTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (float& v : values) Tweens::Float(&v, 1.f, kLong);
  RunFrames(state, rt, values.data());
}
BENCHMARK(BM_FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FloatTweens_Tweeny(benchmark::State& state) {
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  std::vector<tweeny::tween<float>> tweens;
  for (std::size_t i = 0; i < values.size(); ++i) tweens.push_back(TweenyFloat());
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (std::size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(kFrameMs);
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatTweens_Tweeny)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Floats through a getter and a setter of game code; tweeny's figure is the float one.
void BM_SetterTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (float& v : values)
    Tweens::To<float>(
        nullptr, [] { return 0.f; }, [&v](float x) { v = x; }, 1.f, kLong);
  RunFrames(state, rt, values.data());
}
BENCHMARK(BM_SetterTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Local positions of objects, each tween's target its transform.
void BM_TransformTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<Transform*> targets;
  for (int i = 0; i < state.range(0); ++i) {
    targets.push_back(&GameObject::Create("o")->transform());
    Tweens::MoveLocal(*targets.back(), Vec3(1.f, 2.f, 3.f), kLong);
  }
  RunFrames(state, rt, targets.data());
}
BENCHMARK(BM_TransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Tweeny can't hold the transform: it steps three floats and we write them.
void BM_TransformTweens_Tweeny(benchmark::State& state) {
  Runtime rt;
  std::vector<Transform*> targets;
  std::vector<tweeny::tween<float, float, float>> tweens;
  for (int i = 0; i < state.range(0); ++i) {
    targets.push_back(&GameObject::Create("o")->transform());
    tweens.push_back(tweeny::from(0.f, 0.f, 0.f)
                         .to(1.f, 2.f, 3.f)
                         .during(static_cast<std::uint32_t>(kLong * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      const std::array<float, 3> p = tweens[i].step(kFrameMs);
      targets[i]->SetLocalPosition(Vec3(p[0], p[1], p[2]));
    }
  bench::ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformTweens_Tweeny)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sequences of five float steps with a callback after each, looping so that they keep
// running.
void BM_Sequences(benchmark::State& state) {
  Runtime rt;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  int calls = 0;
  for (float& v : values) {
    Sequence s = Tweens::NewSequence();
    for (int step = 0; step < 5; ++step)
      s.Append(Tweens::Float(&v, static_cast<float>(step % 2), kStepSeconds))
          .AppendCallback([&calls] { ++calls; });
    s.SetLoops(-1);
  }
  RunFrames(state, rt, values.data());
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Sequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tweeny's five-point tween, its callback at each point it passes, sought back to the start
// when it ends.
void BM_Sequences_Tweeny(benchmark::State& state) {
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  std::vector<tweeny::tween<float>> tweens;
  std::vector<std::uint16_t> points(values.size(), 0);
  int calls = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    tweens.push_back(tweeny::from(0.f)
                         .to(0.f)
                         .during(kStepMs)
                         .to(1.f)
                         .during(kStepMs)
                         .to(0.f)
                         .during(kStepMs)
                         .to(1.f)
                         .during(kStepMs)
                         .to(0.f)
                         .during(kStepMs));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      tweeny::tween<float>& t = tweens[i];
      values[i] = t.step(kFrameMs);
      if (t.point() != points[i]) {
        points[i] = t.point();
        ++calls;
      }
      if (t.progress() >= 1.f) {
        ++calls;
        t.seek(0);
      }
    }
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(values.data());
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sequences_Tweeny)->Arg(1000)->Unit(benchmark::kMicrosecond);

// --- Starting tweens ----------------------------------------------------------------------

// range(0) started every frame, each lasting three frames: floats, transform moves, punches
// and shakes, delayed calls and two-step sequences with a callback, in equal parts. The frame
// steps them too. Tweeny has none of these but the floats: this figure stands alone.
void BM_StartTweens(benchmark::State& state) {
  Runtime rt;
  const int each = static_cast<int>(state.range(0)) / 5;
  std::vector<float> values(static_cast<std::size_t>(each));
  std::vector<Transform*> targets;
  for (int i = 0; i < each; ++i) targets.push_back(&GameObject::Create("o")->transform());
  int calls = 0;
  auto frame = [&] {
    for (int i = 0; i < each; ++i) {
      const float seconds = 0.05f;
      Tweens::Float(&values[static_cast<std::size_t>(i)], 1.f, seconds);
      Tweens::MoveLocal(*targets[static_cast<std::size_t>(i)], Vec3(1.f), seconds)
          .SetEase(Ease::OutBack);
      if (i % 2 == 0)
        Tweens::PunchScale(*targets[static_cast<std::size_t>(i)], Vec3(0.2f), seconds);
      else
        Tweens::ShakeRotation(*targets[static_cast<std::size_t>(i)], 5.f, seconds);
      Tweens::DelayedCall(seconds, [&calls] { ++calls; });
      Tweens::NewSequence()
          .Append(Tweens::Float(&values[static_cast<std::size_t>(i)], 0.f, seconds / 2))
          .Append(Tweens::Float(&values[static_cast<std::size_t>(i)], 1.f, seconds / 2))
          .AppendCallback([&calls] { ++calls; });
    }
    rt.Step();
  };
  for (int i = 0; i < 10; ++i) frame();  // the pools grow to what runs at once
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// range(0) floats started every frame, each lasting three frames; the frame steps them too.
void BM_StartFloatTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  auto frame = [&] {
    for (float& v : values) Tweens::Float(&v, 1.f, 0.05f);
    rt.Step();
  };
  for (int i = 0; i < 10; ++i) frame();  // the pools grow to what runs at once
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartFloatTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tweeny making as many float tweens a frame and stepping the last three frames' worth.
void BM_StartFloatTweens_Tweeny(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  std::vector<std::vector<tweeny::tween<float>>> frames(3);
  for (auto& f : frames) f.reserve(count);
  std::size_t frameIndex = 0;
  float sink = 0;
  auto frame = [&] {
    std::vector<tweeny::tween<float>>& made = frames[frameIndex++ % frames.size()];
    made.clear();
    for (std::size_t i = 0; i < count; ++i)
      made.push_back(tweeny::from(0.f).to(1.f).during(50u).via(tweeny::easing::quadraticOut));
    for (auto& f : frames)
      for (auto& t : f) sink += t.step(kFrameMs);
  };
  for (int i = 0; i < 10; ++i) frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartFloatTweens_Tweeny)->Arg(1000)->Unit(benchmark::kMicrosecond);

// --- Killing tweens -----------------------------------------------------------------------
// Tweeny has no kill or target: these figures stand alone. Each must cost the same per kill
// at any count: compare the time per item across the counts.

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

// range(0) tweens of one target, all killed in one call.
void BM_KillManyOfOneTarget(benchmark::State& state) {
  Runtime rt;
  Transform& target = GameObject::Create("o")->transform();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) Tweens::MoveLocal(target, Vec3(1.f), kLong);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Tweens::Kill(&target));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KillManyOfOneTarget)->Arg(10000)->Unit(benchmark::kMillisecond);

// --- Main ---------------------------------------------------------------------------------

// Prints as usual and keeps each benchmark's median real time.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.aggregate_name == "median" ||
          (run.aggregate_name.empty() && !medians_.count(Key(run))))
        medians_[Key(run)] = run.GetAdjustedRealTime();
  }
  // Tweeny's time over ours for every benchmark that has a "_Tweeny" twin, or stands for one.
  void PrintRatios() const {
    static const std::pair<const char*, const char*> kPairs[] = {
        {"BM_FloatTweens/10000", "BM_FloatTweens_Tweeny/10000"},
        {"BM_SetterTweens/10000", "BM_FloatTweens_Tweeny/10000"},
        {"BM_TransformTweens/10000", "BM_TransformTweens_Tweeny/10000"},
        {"BM_Sequences/1000", "BM_Sequences_Tweeny/1000"},
        {"BM_StartFloatTweens/1000", "BM_StartFloatTweens_Tweeny/1000"},
    };
    std::printf("\n%-28s %12s %12s %18s\n", "median", "ours", "tweeny", "tweeny / ours");
    for (const auto& [ours, peer] : kPairs) {
      const auto a = medians_.find(ours), b = medians_.find(peer);
      if (a == medians_.end() || b == medians_.end()) continue;
      std::printf("%-28s %10.1f us %10.1f us %17.2fx\n", ours, a->second, b->second,
                  b->second / a->second);
    }
  }

 private:
  static std::string Key(const Run& run) {
    return run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
  }
  std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace hatch

// Five repetitions and their aggregates unless told otherwise.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  bool told = false;
  for (int i = 1; i < argc; ++i)
    told = told || std::string(argv[i]).starts_with("--benchmark_repetitions");
  if (!told) {
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  hatch::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
