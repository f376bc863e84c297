// The preference store's tests. Sections:
//   the interface on both implementations; SqliteStore on disk (schema, data folder);
//   permissions and read-only files; bad files (moved aside) and odd but good ones (kept).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {
namespace fs = std::filesystem;

// Every behaviour of the interface, run on both implementations.
struct StoreMaker {
  // Ends up in the test's name through the generator passed at the instantiation, so it must be
  // unique among the makers and hold just letters, digits and underscores, as googletest requires.
  const char* name;
  // Gets the fixture's fresh folder. The memory maker ignores it.
  std::function<std::unique_ptr<PrefStore>(const fs::path&)> make;
};

// googletest builds a new fixture for each test and parameter, so no test sees keys left by
// another. A test here may use just the PrefStore interface, since it runs against both makers.
class PrefStoreContract : public ::testing::TestWithParam<StoreMaker> {
 protected:
  // Declared before store on purpose: members are built in order and destroyed in reverse, so the
  // folder exists when make runs and the store has closed its file before the folder goes.
  test::TempDir dir;
  std::unique_ptr<PrefStore> store = GetParam().make(dir.path());
};

TEST_P(PrefStoreContract, RoundTripsTheThreeKinds) {
  store->SetInt("i", -42);
  store->SetFloat("f", 2.5f);
  // The bytes mix UTF-8, quotes, a newline and a lone 0xFF, which is not valid UTF-8. A string
  // value is plain bytes and must come back unaltered, so no implementation may validate or escape
  // it.
  store->SetString("s", "h\xC3\xA9llo, \"world\"\n\xFF");
  store->Save();
  EXPECT_EQ(store->GetInt("i"), -42);
  EXPECT_FLOAT_EQ(store->GetFloat("f"), 2.5f);
  EXPECT_EQ(store->GetString("s"), "h\xC3\xA9llo, \"world\"\n\xFF");
}

// A getter of the wrong kind acts as if the key were absent and gives back the caller's default.
// Nothing is converted: the string "12" read as an int gives -1, not 12, and 1.5 read as an int
// gives -1, not 1.
TEST_P(PrefStoreContract, KindsDoNotMix) {
  store->SetInt("i", 7);
  store->SetFloat("f", 1.5f);
  store->SetString("s", "12");
  const struct {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  } rows[] = {
      {"i", 7, -1.f, "def"},
      {"f", -1, 1.5f, "def"},
      {"s", -1, -1.f, "12"},
      {"missing", -1, -1.f, "def"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(store->GetInt(row.key, -1), row.asInt);
    EXPECT_FLOAT_EQ(store->GetFloat(row.key, -1.f), row.asFloat);
    EXPECT_EQ(store->GetString(row.key, "def"), row.asString);
  }
}

// A key has one entry whatever its kind. If entries were held per kind, the old 3 would still
// answer GetInt after the string was set.
TEST_P(PrefStoreContract, SettingAnotherKindReplacesTheEntry) {
  store->SetInt("k", 3);
  store->SetString("k", "three");
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k"), "three");
}

TEST_P(PrefStoreContract, HasKeyDeleteKeyDeleteAll) {
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  store->DeleteKey("a");
  // Deleting an absent key is allowed and changes nothing.
  store->DeleteKey("never-there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", 9), 9);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  // A key wiped by DeleteAll can be set again at once, without a Save between: the later call
  // wins.
  store->SetInt("b", 5);
  EXPECT_EQ(store->GetInt("b"), 5);
}

TEST_P(PrefStoreContract, KeysAreCaseSensitiveAndAnyBytes) {
  store->SetInt("Zoom", 1);
  store->SetInt("zoom", 2);
  // The length is given because the key holds a zero byte: built from the bare literal, the string
  // would stop after 24 characters. The 26 are those 24, the zero and the final x. The quote and
  // the SQL text would also break any statement made by pasting the key in.
  const std::string odd("a'; DROP TABLE prefs; --\0x", 26);
  store->SetInt(odd, 3);
  store->Save();
  EXPECT_EQ(store->GetInt("Zoom"), 1);
  EXPECT_EQ(store->GetInt("zoom"), 2);
  EXPECT_EQ(store->GetInt(odd), 3);
}

// Runs each test of the suite twice, under names such as
// Stores/PrefStoreContract.KindsDoNotMix/Sqlite.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreContract,
    ::testing::Values(StoreMaker{"Memory",
                                 [](const fs::path&) -> std::unique_ptr<PrefStore> {
                                   return std::make_unique<MemoryStore>();
                                 }},
                      StoreMaker{"Sqlite",
                                 [](const fs::path& dir) -> std::unique_ptr<PrefStore> {
                                   return SqliteStore::OpenInDataDir(dir);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentStore, FallsBackToMemoryAndScopesRestore) {
  // Taken before any scope is opened here, so the last check can tell that the very same object is
  // current again. Both checks compare addresses, not contents.
  PrefStore& fallback = CurrentStore();
  // Declared outside the block so that it outlives the scope that points to it.
  MemoryStore mine;
  {
    StoreScope scope(mine);
    EXPECT_EQ(&CurrentStore(), &mine);
  }
  EXPECT_EQ(&CurrentStore(), &fallback);
}

// ---- SqliteStore on disk ----

TEST(SqliteStore, CommittedWritesSurviveReopenAndPendingOnesAreVisible) {
  test::TempDir dir;
  {
    // The block destroys this store before the folder is opened again, so the later checks read
    // what reached the disk and not this object's memory.
    auto store = SqliteStore::OpenInDataDir(dir.path());
    ASSERT_TRUE(store->persistent());
    store->SetInt("World", 3);
    store->SetFloat("Time", 12.25f);
    store->SetString("Name", "Egg");
    EXPECT_TRUE(store->hasPendingWrites());
    EXPECT_EQ(store->GetInt("World"), 3);  // before any commit
    store->Save();
    EXPECT_FALSE(store->hasPendingWrites());
    // The name is already committed by now, so this second Save has to remove a row from the file,
    // not just drop a pending write.
    store->DeleteKey("Name");
    store->Save();
  }
  auto store = SqliteStore::OpenInDataDir(dir.path());
  EXPECT_EQ(store->GetInt("World"), 3);
  EXPECT_FLOAT_EQ(store->GetFloat("Time"), 12.25f);
  EXPECT_FALSE(store->HasKey("Name"));
  EXPECT_TRUE(store->movedAside().empty());
}

TEST(SqliteStore, DeleteAllThenSetInOneFrame) {
  test::TempDir dir;
  {
    auto store = SqliteStore::OpenInDataDir(dir.path());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Save();
    // The calls up to the next Save form one batch whose order matters. If the wipe were applied
    // last, b would be lost; if it were skipped, a would survive. The c set and then deleted must
    // leave no row, so just b = 3 remains and the size is 1.
    store->DeleteAll();
    store->SetInt("b", 3);
    store->SetInt("c", 4);
    store->DeleteKey("c");
    store->Save();
  }
  auto store = SqliteStore::OpenInDataDir(dir.path());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 3);
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->size(), 1u);
}

TEST(SqliteStore, FileHasTheDocumentedSchemaAndKinds) {
  test::TempDir dir;
  {
    auto store = SqliteStore::OpenInDataDir(dir.path());
    store->SetInt("i", 1);
    store->SetFloat("f", 0.5f);
    store->SetString("s", "x");
    store->AppendEvent({1.5, "analytics", "design", "Start:FirstTry:World000", 0, "{}"});
    store->Save();
  }
  // A plain SQLite connection looks at the file without the store's own code, so a mistake shared
  // by its reading and writing cannot hide. It is opened after the store has closed.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / SqliteStore::kFileName).c_str(), &db), SQLITE_OK);
  std::vector<std::string> rows;
  // typeof gives the storage type SQLite really used, which a column without a declared type does
  // not settle. The float 0.5 gives "f:float:real".
  sqlite3_exec(
      db, "SELECT key || ':' || kind || ':' || typeof(value) FROM prefs ORDER BY key",
      [](void* out, int, char** cols, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(cols[0]);
        // Zero tells sqlite3_exec to go on to the next row; any other value would abort the query.
        return 0;
      },
      &rows, nullptr);
  EXPECT_EQ(rows, (std::vector<std::string>{"f:float:real", "i:int:integer", "s:string:text"}));
  std::vector<std::string> sql;
  // SQLite keeps the text of a CREATE TABLE much as it was written, so even a changed space in the
  // store's schema fails the comparison. Sorting by name puts events before prefs.
  sqlite3_exec(
      db, "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name",
      [](void* out, int, char** cols, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(cols[0]);
        return 0;
      },
      &sql, nullptr);
  std::vector<std::string> mode;
  // WAL mode is recorded in the database file, so this new connection reports what the store
  // chose, not a setting of its own.
  sqlite3_exec(
      db, "PRAGMA journal_mode",
      [](void* out, int, char** cols, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(cols[0]);
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(sql.size(), 2u);
  EXPECT_EQ(sql[0],
            "CREATE TABLE events(seq INTEGER PRIMARY KEY, game_time REAL, sdk TEXT, kind TEXT, "
            "name TEXT, value REAL, params TEXT)");
  EXPECT_EQ(sql[1], "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
  EXPECT_EQ(mode, (std::vector<std::string>{"wal"}));

  auto store = SqliteStore::OpenInDataDir(dir.path());
  auto events = store->ReadEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Start:FirstTry:World000");
}

TEST(SqliteStore, FolderAndFileAreUserOnly) {
  test::TempDir dir;
  // Two levels that do not exist yet: opening the store has to create the parent as well. The mode
  // is checked on the innermost folder.
  const fs::path data = dir.path() / "deep" / "hatchling";
  auto store = SqliteStore::OpenInDataDir(data);
  ASSERT_TRUE(store->persistent());
  store->SetInt("a", 1);
  store->Save();
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  // The mask drops the file type bits that stat puts in the same field.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((data / SqliteStore::kFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Checked while the store is open and after a commit, because SQLite normally deletes the -wal
  // file when the last connection closes. It holds the same data as the main file, so it must be
  // as private.
  ASSERT_EQ(::stat((data / "hatchling.db-wal").c_str(), &st), 0);
  // Tests the group and other bits alone; the owner's bits are left open.
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

// ---- Save-file helpers ----

std::string ReadAll(const fs::path& file) {
  // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so
  // an empty result does not prove that the file exists.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is flushed and closed on return, so a store can be opened
// on the file right after.
void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A valid store file with some content, checkpointed so the main file holds everything.
std::string ValidStoreBytes(const fs::path& dir, int keys = 50) {
  {
    // Leaving the block closes the store's connection, and that is what makes SQLite fold the -wal
    // file into the main one. Reading the bytes inside the block could miss the newest pages.
    auto store = SqliteStore::OpenInDataDir(dir);
    for (int i = 0; i < keys; ++i)
      store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    store->Save();
  }
  std::string bytes = ReadAll(dir / SqliteStore::kFileName);
  // The caller wants just the bytes; taking the file away leaves the name free in this folder.
  fs::remove(dir / SqliteStore::kFileName);
  return bytes;
}

// Builds a database from raw SQL and returns its bytes, for files the store itself would not
// write. The working name differs from the store's, so a test may pass the same folder it will
// open the store in. sqlite3_exec stops at the first failing statement, so the SQL has to be
// correct.
std::string SqliteFileWith(const fs::path& dir, const char* sql) {
  const fs::path file = dir / "made.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string bytes = ReadAll(file);
  fs::remove(file);
  return bytes;
}

// ---- Permissions ----

mode_t ModeOf(const fs::path& file) {
  // Zero-initialised, so after a failed stat the result is 0 and not a random mode.
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 0777;
}

TEST(SqliteStore, OpeningKeepsThePermissionsTheUserChose) {
  test::TempDir dir;
  const fs::path file = dir.path() / SqliteStore::kFileName;
  // The temporary store dies at the end of this statement, which commits the write and closes the
  // file before chmod.
  SqliteStore::OpenInDataDir(dir.path())->SetInt("a", 1);
  // A mode other than the 0600 the store gives a new file; otherwise a store that reset the mode
  // on opening would pass unnoticed.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  auto store = SqliteStore::OpenInDataDir(dir.path());
  ASSERT_TRUE(store->persistent());
  store->SetInt("a", 2);
  store->Save();
  EXPECT_EQ(ModeOf(file), 0640u);
}

// A file the user made read-only is theirs to keep: play from it, save nothing, say so.
TEST(SqliteStore, ReadOnlyFilePlaysFromMemoryAndIsLeftAlone) {
  test::TempDir dir;
  const fs::path file = dir.path() / SqliteStore::kFileName;
  {
    auto store = SqliteStore::OpenInDataDir(dir.path());
    store->SetInt("World", 3);
    // There is no Save here: closing the store commits both writes.
    store->AppendEvent({1, "analytics", "design", "Start", 0, "{}"});
  }
  ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
  // Read once the store is closed, so these are the final bytes to compare with after the
  // read-only session.
  const std::string bytes = ReadAll(file);
  {
    LogCapture log;
    auto store = SqliteStore::OpenInDataDir(dir.path());
    EXPECT_EQ(store->status(), SqliteStore::Status::ReadOnly);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->movedAside().empty());
    EXPECT_EQ(store->GetInt("World"), 3);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_NE(log.entries()[0].message.find("cannot be saved"), std::string::npos)
        << log.entries()[0].message;
    // In this state writes still work for the running game but live in memory. Save has nowhere to
    // put them and leaves nothing pending, so a caller waiting for hasPendingWrites to clear does
    // not wait for ever.
    store->SetInt("World", 4);
    store->AppendEvent({2, "analytics", "design", "Complete", 0, "{}"});
    store->Save();
    EXPECT_EQ(store->GetInt("World"), 4);
    EXPECT_FALSE(store->hasPendingWrites());
  }
  EXPECT_EQ(ReadAll(file), bytes);
  EXPECT_EQ(ModeOf(file), 0400u);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // The lock file is expected, even beside a read-only save. A -wal, -shm or .bad- file would show
  // up here as an extra name.
  EXPECT_EQ(names, (std::vector<std::string>{"hatchling.db", "hatchling.db.lock"}))
      << "nothing moved aside, nothing added next to it";

  // Once the file is writable again the store saves as usual, and the disk still has World 3 and
  // one event: the 4 and the second event of the read-only session are gone.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  auto store = SqliteStore::OpenInDataDir(dir.path());
  EXPECT_EQ(store->status(), SqliteStore::Status::Saving);
  EXPECT_EQ(store->GetInt("World"), 3);
  EXPECT_EQ(store->ReadEvents().size(), 1u);
}

// ---- Bad files ----

void ExpectStartsFreshAndKeeps(const fs::path& dir, const std::string& bytes) {
  // Puts the given bytes where the save belongs and checks the whole recovery. A failed ASSERT
  // returns from this function alone, so the caller's loop goes on with its next case.
  const fs::path file = dir / SqliteStore::kFileName;
  WriteAll(file, bytes);
  LogCapture log;
  auto store = SqliteStore::OpenInDataDir(dir);
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->size(), 0u);
  ASSERT_FALSE(store->movedAside().empty());
  EXPECT_EQ(ReadAll(store->movedAside()), bytes) << "the bad file is kept as it was";
  EXPECT_NE(store->movedAside().filename().string().find("hatchling.db.bad-"), std::string::npos);
  // One bad file gives one error entry. It is counted before the store is opened again, since the
  // capture is still running then.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  // The fresh store works and persists.
  store->SetInt("after", 1);
  // Closes the store so that the next opening reads the disk. That opening must also accept the
  // new file as good, or every start would move another file aside.
  store.reset();
  auto again = SqliteStore::OpenInDataDir(dir);
  EXPECT_EQ(again->GetInt("after"), 1);
  EXPECT_TRUE(again->movedAside().empty());
}

TEST(SqliteStoreBadFiles, StartFreshAndLeaveTheOriginalAside) {
  test::TempDir scratch;
  const std::string valid = ValidStoreBytes(scratch.path());
  // More than two pages of 4096 bytes, so that half the file is longer than one page and the two
  // truncation cases cut at different places.
  ASSERT_GT(valid.size(), 4096u * 2);
  // Three groups: bytes that are no database, damaged copies of a valid store, and sound databases
  // with the wrong tables. Having the right column names is not enough: prefs needs key to be
  // unique by itself, so a table without that, or with a key made of key and kind, is bad too.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", std::string(5000, '\x5a')},
      {"text", "prefs(key, kind, value)\nWorld,int,3\n"},
      {"header only", valid.substr(0, 100)},
      {"truncated to one page", valid.substr(0, 4096)},
      {"truncated to half", valid.substr(0, valid.size() / 2)},
      {"one byte short", valid.substr(0, valid.size() - 1)},
      {"header garbled", "SQLite format 3\0" + std::string(valid.size() - 16, '\x01')},
      {"no tables", SqliteFileWith(scratch.path(), "PRAGMA user_version = 1")},
      {"other schema", SqliteFileWith(scratch.path(), "CREATE TABLE prefs(key TEXT, value TEXT)")},
      {"other table", SqliteFileWith(scratch.path(), "CREATE TABLE saves(id INTEGER)")},
      {"key not unique",
       SqliteFileWith(scratch.path(), "CREATE TABLE prefs(key TEXT, kind TEXT, value)")},
      {"composite key", SqliteFileWith(scratch.path(),
                                       "CREATE TABLE prefs(key TEXT, kind TEXT, value,"
                                       " PRIMARY KEY(key, kind))")},
      {"bad events", SqliteFileWith(scratch.path(),
                                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                                    "CREATE TABLE events(x)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that a file moved aside by one cannot be taken for another's.
    test::TempDir dir;
    ExpectStartsFreshAndKeeps(dir.path(), c.bytes);
  }
}

TEST(SqliteStoreBadFiles, SecondBadFileInTheSameSecondGetsItsOwnName) {
  test::TempDir dir;
  LogCapture log;
  WriteAll(dir.path() / SqliteStore::kFileName, "first");
  auto a = SqliteStore::OpenInDataDir(dir.path());
  // Closes the first store before its file is overwritten underneath it.
  a.reset();
  WriteAll(dir.path() / SqliteStore::kFileName, "second");
  auto b = SqliteStore::OpenInDataDir(dir.path());
  ASSERT_FALSE(b->movedAside().empty());
  EXPECT_EQ(ReadAll(b->movedAside()), "second");
  int bad = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".bad-") != std::string::npos &&
        e.path().extension() != ".db-wal")
      ++bad;
  // Two files mean that the second move did not overwrite the first; the check above shows that
  // the store reports the right one of them.
  EXPECT_EQ(bad, 2);
}

TEST(SqliteStoreBadFiles, OlderStoreWithoutEventsTableGainsIt) {
  test::TempDir dir;
  // The argument is evaluated first, so the helper has removed its working file from this folder
  // before the store's file is written.
  WriteAll(dir.path() / SqliteStore::kFileName,
           SqliteFileWith(dir.path(),
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                          "INSERT INTO prefs VALUES('World', 'int', 4), ('Odd', 'blob', 1)"));
  LogCapture log;
  auto store = SqliteStore::OpenInDataDir(dir.path());
  // An absent events table is added in place and the file kept, whereas an events table with the
  // wrong columns makes the whole file bad.
  EXPECT_TRUE(store->movedAside().empty());
  EXPECT_EQ(store->GetInt("World"), 4);
  // The row has a kind the store does not know. It is skipped, and World beside it still loads.
  EXPECT_FALSE(store->HasKey("Odd"));
  store->AppendEvent({0, "social", "activation", "Activate", 0, "{}"});
  store->Save();
  EXPECT_EQ(store->ReadEvents().size(), 1u);
}

// Our tools (or a player's) may add columns and reorder them: the file is still ours.
TEST(SqliteStoreBadFiles, TablesWithMoreColumnsAreKept) {
  // Both schemas have a note column in prefs because the INSERT below names it. The second puts
  // key last, so code that took columns by position instead of by name would read the wrong ones.
  const struct {
    const char* name;
    const char* schema;
  } cases[] = {
      {"extra columns",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, note TEXT DEFAULT 'tool');"
       "CREATE TABLE events(seq INTEGER PRIMARY KEY, game_time REAL, sdk TEXT, kind TEXT,"
       " name TEXT, value REAL, params TEXT, uploaded INTEGER)"},
      {"reordered, lower-case types",
       "CREATE TABLE prefs(value, note, kind text, key text primary key);"
       "CREATE TABLE events(params TEXT, seq integer primary key, name TEXT, kind TEXT,"
       " sdk TEXT, value REAL, game_time REAL)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir.path() / SqliteStore::kFileName;
    WriteAll(file, SqliteFileWith(dir.path(), (std::string(c.schema) +
                                               ";INSERT INTO prefs(key, kind, value, note)"
                                               " VALUES('World', 'int', 4, 'mine')")
                                                  .c_str()));
    {
      LogCapture log;
      auto store = SqliteStore::OpenInDataDir(dir.path());
      EXPECT_TRUE(store->movedAside().empty());
      ASSERT_TRUE(store->persistent());
      EXPECT_TRUE(log.entries().empty());
      EXPECT_EQ(store->GetInt("World"), 4);
      // World already has a row. Replacing that row whole would put note back to its default,
      // 'tool' in the first schema and NULL in the second, so the store must update just its own
      // columns.
      store->SetInt("World", 5);
      store->SetString("Name", "Egg");
      store->AppendEvent({1, "social", "activation", "Activate", 0, "{}"});
    }
    auto store = SqliteStore::OpenInDataDir(dir.path());
    EXPECT_EQ(store->GetInt("World"), 5);
    EXPECT_EQ(store->GetString("Name"), "Egg");
    ASSERT_EQ(store->ReadEvents().size(), 1u);
    EXPECT_EQ(store->ReadEvents()[0].name, "Activate");
    // The store is closed before the plain connection looks at the file.
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string note;
    sqlite3_exec(
        db, "SELECT note FROM prefs WHERE key = 'World'",
        [](void* out, int, char** cols, char**) {
          *static_cast<std::string*>(out) = cols[0] ? cols[0] : "NULL";
          return 0;
        },
        &note, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(note, "mine") << "the tool's column is left as it was";
  }
}

// A row whose value is not of its kind's type reads as missing, like an unknown kind.
TEST(SqliteStoreBadFiles, ValuesOfAnotherTypeReadAsTheDefault) {
  test::TempDir dir;
  // The value column has no declared type, so SQLite converts nothing on insert: '12' stays text,
  // 3.5 stays real and 5 stays an integer. With a typed column some of these rows would be changed
  // into good ones.
  WriteAll(dir.path() / SqliteStore::kFileName,
           SqliteFileWith(dir.path(),
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                          "INSERT INTO prefs VALUES"
                          " ('IntNull', 'int', NULL), ('IntText', 'int', '12'),"
                          " ('IntReal', 'int', 3.5), ('FloatNull', 'float', NULL),"
                          " ('FloatText', 'float', '2.5'), ('StringNull', 'string', NULL),"
                          " ('StringInt', 'string', 5), ('IntBlob', 'int', x'07'),"
                          " ('Int', 'int', 7), ('FloatFromInt', 'float', 2),"
                          " ('String', 'string', 'x')"));
  LogCapture log;
  auto store = SqliteStore::OpenInDataDir(dir.path());
  EXPECT_TRUE(store->movedAside().empty());
  for (const char* key : {"IntNull", "IntText", "IntReal", "FloatNull", "FloatText", "StringNull",
                          "StringInt", "IntBlob"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store->HasKey(key));
    EXPECT_EQ(store->GetInt(key, -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat(key, -1.f), -1.f);
    EXPECT_EQ(store->GetString(key, "def"), "def");
  }
  EXPECT_EQ(store->GetInt("Int"), 7);
  // The one mismatch that is accepted: an integer stored under kind float reads as that number,
  // here 2 as 2.0.
  EXPECT_FLOAT_EQ(store->GetFloat("FloatFromInt"), 2.f);
  EXPECT_EQ(store->GetString("String"), "x");
  // Of the eleven rows inserted, the eight listed above are dropped and three remain.
  EXPECT_EQ(store->size(), 3u);
  // One warning covers all eight dropped rows; a damaged save does not flood the log.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
}

TEST(SqliteStoreBadFiles, UnusableFolderRunsInMemoryWithoutCrashing) {
  test::TempDir dir;
  // A regular file stands where a parent folder is needed, so the data folder cannot be created.
  const fs::path notAFolder = dir.path() / "file";
  WriteAll(notAFolder, "x");
  LogCapture log;
  auto store = SqliteStore::OpenInDataDir(notAFolder / "inner");
  EXPECT_FALSE(store->persistent());
  store->SetInt("a", 2);
  store->Save();
  EXPECT_EQ(store->GetInt("a"), 2);
  EXPECT_FALSE(log.entries().empty());
  EXPECT_EQ(ReadAll(notAFolder), "x");
}

// Generated corpus: random byte damage to a valid store never crashes the opener; the
// result is always a usable store, and anything moved aside is byte-identical.
TEST(SqliteStoreBadFiles, MutatedFilesNeverCrashTheOpener) {
  test::TempDir scratch;
  const std::string valid = ValidStoreBytes(scratch.path(), 30);
  // The seed is fixed and the standard defines this generator's output, so each run makes the same
  // damage and a failing round can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::string bytes = valid;
    // From 1 to 8 edits, applied one on top of another.
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % bytes.size();
      switch (rng() % 3) {
        case 0:
          bytes[at] = static_cast<char>(rng());
          break;
        case 1:
          // at is below the size, so this always shortens the file, and at 0 empties it.
          bytes.resize(at);
          break;
        case 2:
          // Zeroes up to 64 bytes, clipped at the end: with 100 bytes and at = 80, the min gives
          // 100 and bytes 80 to 99 are cleared.
          std::fill(bytes.begin() + static_cast<long>(at),
                    bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 64)), '\0');
      }
      // The next edit would take the remainder by a size of zero.
      if (bytes.empty()) break;
    }
    test::TempDir dir;
    WriteAll(dir.path() / SqliteStore::kFileName, bytes);
    LogCapture log;
    auto store = SqliteStore::OpenInDataDir(dir.path());
    EXPECT_TRUE(store->persistent());
    // Both outcomes are allowed. An edit may write the byte that was there already or hit space
    // SQLite does not use, and then the file is kept; if it is moved aside, it must hold the
    // damaged bytes exactly.
    if (!store->movedAside().empty()) {
      EXPECT_EQ(ReadAll(store->movedAside()), bytes);
    }
    store->SetInt("probe", round);
    store->Save();
    EXPECT_EQ(store->GetInt("probe"), round);
  }
}

}  // namespace
}  // namespace hatch
