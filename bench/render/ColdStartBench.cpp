// Cold start as a whole process: the game started from exec to its first presented frame
// (offscreen, one frame), the time the bench is given; its exit comes after, as a counter.
// "cold" starts each run on an empty cache folder, so the shaders are compiled and the atlases
// come from the build's baked files; "warm" keeps the cache of the run before. The game's own
// --stats line gives the stages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/GameProcess.h"

namespace hatch {
namespace {

namespace fs = std::filesystem;

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  const fs::path dataDir =
      fs::temp_directory_path() / ("hatch-bench-start-" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  if (warm && !bench::StartGameOneFrame(HATCH_GAME_BINARY, dataDir).ok())
    state.SkipWithError("the game did not start");
  std::vector<double> firsts, exits;
  for (auto _ : state) {
    if (!warm) fs::remove_all(dataDir);
    const bench::GameStart start = bench::StartGameOneFrame(HATCH_GAME_BINARY, dataDir);
    if (!start.ok()) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(start.firstFrameMs / 1e3);
    firsts.push_back(start.firstFrameMs);
    exits.push_back(start.exitMs);
  }
  fs::remove_all(dataDir);
  // The time column is the mean; a loaded machine's outliers move it, so medians beside it.
  const auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  if (!exits.empty()) {
    state.counters["first frame ms (median)"] = median(firsts);
    state.counters["exit ms (median)"] = median(exits);
  }
  state.SetLabel(warm ? "warm cache" : "cold cache");
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

}  // namespace
}  // namespace hatch
