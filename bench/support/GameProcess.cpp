/*
 * Runs a program for one frame as a child process and times it from just before the spawn. The
 * child's stdout comes back through a pipe, read to its end before the child is reaped, so both
 * times come from one pass. Failures leave the result's -1 defaults in place.
 */
#include "bench/support/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace hatch::bench {

GameStart StartGameOneFrame(const char* game, const std::filesystem::path& dataDir) {
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  const std::string data = dataDir.string();
  std::vector<std::string> args = {game, "--frames", "1", "--stats", "--data-dir", data};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Set in this process, since the child gets its environment through `environ`; the values stay
  // set after the call.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  GameStart start;
  const Clock::time_point spawnedAt = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the read loop, or read() would never see end of file.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return start;
  }
  // The report is the first line starting "startup"; the rest of the output is drained.
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
    // Keeps reading after the report, so the child can't block on a full pipe.
    if (start.firstFrameMs >= 0) continue;
    const std::size_t at = text.rfind("startup ", 0) == 0 ? 0 : text.find("\nstartup ");
    if (at == std::string::npos) continue;
    const std::size_t begin = at == 0 ? 0 : at + 1, end = text.find('\n', begin);
    // A line split across reads waits here until its newline arrives.
    if (end == std::string::npos) continue;
    start.firstFrameMs = since(spawnedAt);
    start.stages = text.substr(begin, end - begin);
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  start.exitMs = since(spawnedAt);
  // A child ended by a signal has no exit status and yields -1.
  start.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return start;
}

}  // namespace hatch::bench
