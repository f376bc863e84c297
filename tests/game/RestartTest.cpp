// The real game killed with SIGKILL part-way through play and started again on the same save:
// the save opens intact and the second run goes on from the world the first had stored, with
// nothing it had earned lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace hatch {
namespace {

// The game from a save folder: `--autoplay worlds --headless --seed 1`, its stdout into `out`.
pid_t Start(const std::filesystem::path& dataDir, int worlds, const std::filesystem::path& out) {
  const std::vector<std::string> args{
      HATCHLING, "--autoplay", std::to_string(worlds), "--headless", "--seed",
      "1",       "--assets",   HATCH_ASSETS,           "--data-dir", dataDir.string()};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, HATCHLING, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  EXPECT_EQ(error, 0) << "could not start " << HATCHLING;
  return error == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return status;
}

std::string Read(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// What a save holds that must never go back.
struct Saved {
  int world = 0;
  int earned = 0;
};

Saved Open(const std::filesystem::path& dataDir) {
  const auto store = SqliteStore::OpenInDataDir(dataDir);
  EXPECT_EQ(store->status(), SqliteStore::Status::Saving) << "the lock died with the game";
  EXPECT_TRUE(store->movedAside().empty()) << "the save was found broken";
  return {store->GetInt("World"), store->GetInt("MoneyEarn")};
}

// When to kill a run: `after` ms past the moment its output first says `once` (at once when
// empty).
struct Kill {
  std::string once;
  int after = 0;
  int storedWorldAtLeast = 0;  // where the save must be by then
};

// Killed at several moments, each run in a save folder of its own, all at once: while the
// game loads, in its first frames, the moment world 0 is won, and in the middle of world 1.
TEST(Restart, AKilledGameResumesFromItsLastCommittedFrame) {
  const std::vector<Kill> kills{
      {"", 50, 0}, {"", 400, 0}, {"world 0: ", 0, 1}, {"world 1: ", 1000, 2}};
  struct Run {
    test::TempDir dir;
    pid_t pid = -1;
    std::optional<std::chrono::steady_clock::time_point> at;
    bool killed = false;
    Saved atKill;
    std::filesystem::path data() const { return dir.path() / "data"; }
  };
  std::vector<Run> runs(kills.size());
  const auto start = std::chrono::steady_clock::now();
  for (Run& run : runs) run.pid = Start(run.data(), 50, run.dir.path() / "first.txt");
  // The output is watched until each run's moment comes; a run that ends by itself fails.
  for (bool waiting = true; waiting;) {
    waiting = false;
    for (size_t i = 0; i < runs.size(); ++i) {
      Run& run = runs[i];
      if (run.pid <= 0 || run.killed) continue;
      const auto now = std::chrono::steady_clock::now();
      if (!run.at && (kills[i].once.empty() ||
                      Read(run.dir.path() / "first.txt").find(kills[i].once) != std::string::npos))
        run.at = (kills[i].once.empty() ? start : now) + std::chrono::milliseconds(kills[i].after);
      if (run.at && now >= *run.at) {
        kill(run.pid, SIGKILL);
        run.killed = true;
        const int status = Wait(run.pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << i;
        continue;
      }
      if (now - start > std::chrono::seconds(40)) {
        ADD_FAILURE() << "run " << i << " never said \"" << kills[i].once << "\"";
        kill(run.pid, SIGKILL);
        Wait(run.pid);
        run.pid = -1;
        continue;
      }
      waiting = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].killed) continue;
    SCOPED_TRACE(::testing::Message() << "kill " << i);
    runs[i].atKill = Open(runs[i].data());
    EXPECT_GE(runs[i].atKill.world, kills[i].storedWorldAtLeast) << "the world won was not saved";
    runs[i].pid = Start(runs[i].data(), 1, runs[i].dir.path() / "second.txt");
  }
  const std::regex firstWorld(R"(world (\d+): )");
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].killed) continue;
    SCOPED_TRACE(::testing::Message() << "kill " << i);
    Run& run = runs[i];
    const int status = Wait(run.pid);
    const std::string said = Read(run.dir.path() / "second.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    std::smatch line;
    ASSERT_TRUE(std::regex_search(said, line, firstWorld)) << said;
    EXPECT_EQ(std::stoi(line[1]), run.atKill.world) << "the restart plays the stored world\n"
                                                    << said;
    const Saved after = Open(run.data());
    EXPECT_EQ(after.world, run.atKill.world + 1);
    EXPECT_GE(after.earned, run.atKill.earned) << "money earned before the kill was lost";
    if (run.atKill.world > 0) {
      EXPECT_GT(run.atKill.earned, 0) << "world 0's reward was not saved";
    }
  }
}

}  // namespace
}  // namespace hatch
