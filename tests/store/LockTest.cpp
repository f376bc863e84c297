// The save file shared with others: a tool holding SQLite's write lock never stalls a
// frame nor loses a write, and a second game on the same folder is told plainly.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {
namespace fs = std::filesystem;

// A second connection to the save file, as a support tool would open it.
class Tool {
 public:
  explicit Tool(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~Tool() { sqlite3_close(db_); }
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), 0); }
  std::string One(const char* sql) {
    std::string out = "<none>";
    sqlite3_exec(
        db_, sql,
        [](void* o, int, char** cols, char**) {
          *static_cast<std::string*>(o) = cols[0] ? cols[0] : "NULL";
          return 0;
        },
        &out, nullptr);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(SqliteStoreLock, FrameCommitNeverWaitsForAnotherWriterAndLosesNothing) {
  test::TempDir dir;
  auto store = SqliteStore::OpenInDataDir(dir.path());
  ASSERT_TRUE(store->persistent());
  store->SetInt("World", 1);
  store->Save();

  Tool tool(store->file());
  tool.Exec("BEGIN IMMEDIATE");
  LogCapture log;
  store->SetInt("World", 2);
  store->DeleteKey("Gone");
  store->AppendEvent({1, "analytics", "design", "Start", 0, "{}"});
  // The tool lets go after a while: a commit that waited for it would then succeed.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tool.Exec("COMMIT");
  });
  store->Save();
  EXPECT_TRUE(store->hasPendingWrites()) << "the commit waited for the lock";
  store->SetString("Name", "Egg");
  store->Save();
  EXPECT_EQ(store->GetInt("World"), 2);
  release.join();

  ASSERT_TRUE(store->hasPendingWrites());
  store->Save();
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_EQ(tool.One("SELECT value FROM prefs WHERE key = 'World'"), "2");
  EXPECT_EQ(tool.One("SELECT value FROM prefs WHERE key = 'Name'"), "Egg");
  EXPECT_EQ(tool.One("SELECT count(*) FROM events"), "1");
  // One error for the streak of failed commits, one line when they work again.
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries()[1].level, LogLevel::Info);
}

TEST(SqliteStoreLock, ClosingWaitsBrieflyForTheLockToSaveTheLastFrame) {
  test::TempDir dir;
  auto store = SqliteStore::OpenInDataDir(dir.path());
  Tool tool(store->file());
  tool.Exec("BEGIN IMMEDIATE");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tool.Exec("COMMIT");
  });
  store->SetInt("World", 7);
  store.reset();
  release.join();
  EXPECT_EQ(tool.One("SELECT value FROM prefs WHERE key = 'World'"), "7");
}

// One game process on a fresh folder: it opens the store, reports, and keeps it open
// until the parent lets go. Never returns.
[[noreturn]] void RunInstance(const fs::path& dir, int goFd, int reportFd, int releaseFd) {
  char byte = 0;
  (void)::read(goFd, &byte, 1);  // end of file: everyone starts now
  char verdict = '?';
  {
    LogCapture log;
    auto store = SqliteStore::OpenInDataDir(dir);
    const std::string told = "Another Hatchling is using " + store->file().string();
    switch (store->status()) {
      case SqliteStore::Status::Saving:
        store->SetInt("Winner", 1);
        store->Save();
        verdict = log.entries().empty() ? 'S' : 's';
        break;
      case SqliteStore::Status::InUse:
        verdict = log.entries().size() == 1 && log.entries()[0].level == LogLevel::Error &&
                          log.entries()[0].message.starts_with(told)
                      ? 'I'
                      : 'i';
        break;
      default:
        verdict = 'M';
    }
    (void)::write(reportFd, &verdict, 1);
    (void)::read(releaseFd, &byte, 1);
  }
  ::_exit(0);
}

TEST(SqliteStoreLock, InstancesStartedTogetherOnAFreshFolderLeaveOneInCharge) {
  constexpr int kInstances = 3;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    test::TempDir dir;
    int go[2], report[2], release[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t children[kInstances];
    for (pid_t& child : children) {
      child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(go[1]);
        ::close(report[0]);
        ::close(release[1]);
        RunInstance(dir.path(), go[0], report[1], release[0]);
      }
    }
    ::close(go[0]);
    ::close(report[1]);
    ::close(release[0]);
    ::close(go[1]);
    std::string verdicts;
    char v = 0;
    while (verdicts.size() < kInstances && ::read(report[0], &v, 1) == 1) verdicts += v;
    ::close(release[1]);
    ::close(report[0]);
    for (pid_t child : children) ::waitpid(child, nullptr, 0);

    std::sort(verdicts.begin(), verdicts.end());
    EXPECT_EQ(verdicts, "IIS") << "S: saving, I: told another is running";
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find(".bad-"), std::string::npos) << name;
      EXPECT_EQ(name.find(".new"), std::string::npos) << name;
    }
    // Once they are gone, the next game has the file to itself.
    auto store = SqliteStore::OpenInDataDir(dir.path());
    EXPECT_EQ(store->status(), SqliteStore::Status::Saving);
    EXPECT_EQ(store->GetInt("Winner"), 1);
  }
}

}  // namespace
}  // namespace hatch
