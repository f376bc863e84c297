// Cold start as a whole process: the game started from exec to its first presented frame
// (offscreen, one frame), then its exit. "cold" starts each run on an empty cache folder,
// so the font atlas is baked and the shaders compiled; "warm" keeps the cache of the run
// before. The game's own --stats line gives the stages; this counts the process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace hatch {
namespace {

namespace fs = std::filesystem;

// The game with one frame offscreen and no audio device (a missing one only slows its
// exit); the exit code.
int RunGame(const fs::path& dataDir) {
  const std::string data = dataDir.string();
  std::vector<std::string> args = {HATCH_GAME_BINARY, "--frames", "1", "--data-dir", data};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  const fs::path dataDir =
      fs::temp_directory_path() / ("hatch-bench-start-" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  if (warm && RunGame(dataDir) != 0) state.SkipWithError("the game did not start");
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      fs::remove_all(dataDir);
      state.ResumeTiming();
    }
    if (RunGame(dataDir) != 0) {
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
