// Cold start as a whole process: the game started from exec to its first presented frame
// (offscreen, one frame), then its exit. "cold" starts each run on an empty cache folder,
// so the font atlas is baked and the shaders compiled; "warm" keeps the cache of the run
// before. The game's own --stats line gives the stages; this counts the process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/GameProcess.h"

namespace hatch {
namespace {

namespace fs = std::filesystem;

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  const fs::path dataDir =
      fs::temp_directory_path() / ("hatch-bench-start-" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  if (warm && bench::RunGameOneFrame(HATCH_GAME_BINARY, dataDir) != 0)
    state.SkipWithError("the game did not start");
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      fs::remove_all(dataDir);
      state.ResumeTiming();
    }
    if (bench::RunGameOneFrame(HATCH_GAME_BINARY, dataDir) != 0) {
      state.SkipWithError("the game did not start");
      break;
    }
  }
  fs::remove_all(dataDir);
  state.SetLabel(warm ? "warm cache" : "cold cache");
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(9);

}  // namespace
}  // namespace hatch
