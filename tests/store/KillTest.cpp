// A child process commits a counter every "frame" and is killed with SIGKILL at random
// moments; every reopen must find a valid store holding the last committed counter
// (or the one after the last the child managed to report) and a consistent frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {

constexpr int kFramesMax = 200000;

// The child: never returns.
[[noreturn]] void RunFrames(const std::filesystem::path& dir, int reportFd) {
  auto store = SqliteStore::OpenInDataDir(dir);
  int counter = store->GetInt("Counter", 0);
  for (int frame = 0; frame < kFramesMax; ++frame) {
    ++counter;
    store->SetInt("Counter", counter);
    for (int k = 0; k < 20; ++k)
      store->SetFloat("Noise" + std::to_string(k), static_cast<float>(counter * k));
    store->SetString("Mirror", std::to_string(counter));
    store->Save();
    if (::write(reportFd, &counter, sizeof counter) != sizeof counter) break;
  }
  ::_exit(0);
}

TEST(SqliteStoreKill, CounterSurvivesSigkillAtRandomMoments) {
  test::TempDir dir;
  std::mt19937 rng(20240601);
  int lastReported = 0;
  for (int iteration = 0; iteration < 30; ++iteration) {
    SCOPED_TRACE(iteration);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      RunFrames(dir.path(), fds[1]);
    }
    ::close(fds[1]);

    // Let the child commit a random number of frames, then kill it mid-whatever.
    const int target = 1 + static_cast<int>(rng() % 40);
    int received = 0, value = 0;
    while (received < target && ::read(fds[0], &value, sizeof value) == sizeof value) {
      lastReported = value;
      ++received;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
    ::close(fds[0]);
    ASSERT_GE(received, 1) << "the child never committed a frame";

    LogCapture log;  // a bad store would log an error
    auto store = SqliteStore::OpenInDataDir(dir.path());
    EXPECT_TRUE(store->movedAside().empty());
    EXPECT_TRUE(log.entries().empty());
    const int counter = store->GetInt("Counter", -1);
    EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
        << "counter " << counter << ", last reported commit " << lastReported;
    // One transaction per frame: the whole frame is there or none of it.
    EXPECT_EQ(store->GetString("Mirror"), std::to_string(counter));
    EXPECT_FLOAT_EQ(store->GetFloat("Noise7"), static_cast<float>(counter * 7));
    lastReported = counter;
  }
}

}  // namespace
}  // namespace hatch
