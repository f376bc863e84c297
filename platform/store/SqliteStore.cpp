// The SQLite preference store. Sections, in order:
//   file helpers (folders, moving a bad file aside, whole pages, read-only, temporaries);
//   the schema check; opening (Open, CreateFresh, TryAttach); reads and buffered writes;
//   the per-frame commit (WriteTransaction, Save); the event log.
#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/log/Log.h"
#include "platform/store/FileLock.h"

namespace hatch {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
    "CREATE TABLE events(seq INTEGER PRIMARY KEY, game_time REAL, sdk TEXT, kind TEXT,"
    " name TEXT, value REAL, params TEXT);";
constexpr const char* kEventsSchema =
    "CREATE TABLE events(seq INTEGER PRIMARY KEY, game_time REAL, sdk TEXT, kind TEXT,"
    " name TEXT, value REAL, params TEXT);";

// Opening may wait this long for another connection's lock; a frame's commit never waits
// (it keeps its writes for the next frame), and the last commit on close waits this long.
constexpr int kOpenWaitMs = 2000;
constexpr int kCloseWaitMs = 2000;

struct Column {
  const char* name;
  const char* type;
  bool key;  // the table's primary key, alone
};
constexpr Column kPrefsColumns[] = {
    {"key", "TEXT", true}, {"kind", "TEXT", false}, {"value", "", false}};
constexpr Column kEventsColumns[] = {{"seq", "INTEGER", true}, {"game_time", "REAL", false},
                                     {"sdk", "TEXT", false},   {"kind", "TEXT", false},
                                     {"name", "TEXT", false},  {"value", "REAL", false},
                                     {"params", "TEXT", false}};

// Result codes that say "this file is not a (healthy) database".
bool IsCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
         primary == SQLITE_EMPTY || code == SQLITE_IOERR_SHORT_READ;
}

std::string Describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db) {
    const char* msg = sqlite3_errmsg(db);
    if (msg && text != msg) text = text + ": " + msg;
  }
  return text;
}

// Creates every missing folder of `dir` with mode 0700. Existing folders are left as they are.
bool EnsureDirectory(const fs::path& dir, std::string& reason) {
  if (dir.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  if (dir.has_parent_path() && dir.parent_path() != dir &&
      !EnsureDirectory(dir.parent_path(), reason))
    return false;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    reason = "cannot create folder " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// "<file>.bad-YYYYMMDD-HHMMSS", with "-2", "-3", ... when that name is taken.
fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + ".bad-" + stamp;
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)) ||
                  fs::exists(fs::symlink_status(WithSuffix(candidate, "-wal"), ec));
       ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves the file (and its -wal/-shm companions) aside; returns the new name or empty.
fs::path MoveAside(const fs::path& file, std::string& error) {
  fs::path aside = AsideName(file);
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    error = std::string("cannot rename: ") + std::strerror(errno);
    return {};
  }
  for (const char* companion : {"-wal", "-shm"}) {
    fs::path from = WithSuffix(file, companion);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(from, ec)))
      ::rename(from.c_str(), WithSuffix(aside, companion).c_str());
  }
  SyncDirectory(file.parent_path());
  return aside;
}

// SQLite reads a missing tail as zeros, so a file cut short can pass its own checks; a
// file that is not a whole number of pages (the size in its header) lost its end.
bool HasWholePages(const fs::path& file, std::string& reason) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // SQLite says why it cannot open it
  unsigned char header[100];
  struct stat st {};
  const bool read = ::pread(fd, header, sizeof header, 0) == sizeof header && ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!read || std::memcmp(header, "SQLite format 3", 16) != 0) return true;
  unsigned pageSize = (header[16] << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return true;  // SQLite rejects it
  if (st.st_size % pageSize == 0) return true;
  reason = "truncated: " + std::to_string(st.st_size) + " bytes is not a whole number of " +
           std::to_string(pageSize) + "-byte pages";
  return false;
}

// Whether the player took the write permission away (root ignores permissions, so the
// owner's write bit decides too).
bool MadeReadOnly(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  return (st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0;
}

// How a read-only file is opened: as immutable when no -wal holds commits still to be
// read, so that nothing (not even the -wal/-shm companions) is created next to it.
std::string ReadOnlyUri(const fs::path& file) {
  std::error_code ec;
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return fs::exists(WithSuffix(file, "-wal"), ec) ? uri : uri + "?immutable=1";
}

// Fresh stores are built under "<file>.new-XXXXXX"; one left by a crash is removed by the
// next game that holds the lock.
void RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".new";
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().starts_with(prefix)) stale.push_back(entry.path());
  for (const fs::path& path : stale) fs::remove(path, ec);
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  int code() const { return code_; }
  int Step() { return code_ = stmt_ ? sqlite3_step(stmt_) : code_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

enum class TableCheck { Matches, Missing, Differs, Error };

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Checks PRAGMA table_info(table) against our columns: each must be there with its type,
// the key column alone the primary key. Columns a tool added are fine as long as the game
// can insert rows without them. Says what differs in `reason`.
template <size_t N>
TableCheck CheckTable(sqlite3* db, const char* table, const Column (&expected)[N], int& code,
                      std::string& reason) {
  reason.clear();  // it is this check's own failure signal below
  std::string sql = std::string("PRAGMA table_info(") + table + ")";
  Statement info(db, sql.c_str());
  if (info.code() != SQLITE_OK) {
    code = info.code();
    return TableCheck::Error;
  }
  bool found[N] = {};
  size_t count = 0;
  while (info.Step() == SQLITE_ROW) {
    ++count;
    sqlite3_stmt* s = info.get();
    const std::string name = ColumnText(s, 1);
    const std::string type = ColumnText(s, 2);
    const bool notNull = sqlite3_column_int(s, 3) != 0;
    const bool hasDefault = sqlite3_column_type(s, 4) != SQLITE_NULL;
    const bool inKey = sqlite3_column_int(s, 5) != 0;
    const Column* ours = nullptr;
    for (size_t i = 0; i < N && !ours; ++i)
      if (SameName(name, expected[i].name)) {
        ours = &expected[i];
        found[i] = true;
      }
    if (ours && !SameName(type, ours->type)) {
      reason =
          std::string(table) + "." + name + " is of type '" + type + "', not '" + ours->type + "'";
    } else if (ours ? ours->key != inKey : inKey) {
      reason = std::string(table) + "." + name + (inKey ? " is" : " is not") +
               " part of the primary key";
    } else if (!ours && notNull && !hasDefault) {
      reason = std::string(table) + "." + name + " needs a value the game does not write";
    }
    if (!reason.empty()) break;
  }
  if (reason.empty() && info.code() != SQLITE_DONE) {
    code = info.code();
    return TableCheck::Error;
  }
  if (count == 0) return TableCheck::Missing;
  for (size_t i = 0; i < N && reason.empty(); ++i)
    if (!found[i]) reason = std::string(table) + " has no column " + expected[i].name;
  return reason.empty() ? TableCheck::Matches : TableCheck::Differs;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::OpenInDataDir(const fs::path& dir) {
  return Open(dir / kFileName);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->file_ = file;
  std::string reason;
  if (!EnsureDirectory(file.parent_path(), reason)) {
    Log::Error("Preference store " + file.string() + " unavailable (" + reason +
               "); progress is kept in memory only");
    return store;
  }

  // One game per save file: the others are told, and must not even read it while the
  // owner may be creating or replacing it.
  store->lock_ = std::make_unique<FileLock>(WithSuffix(file, ".lock"));
  switch (store->lock_->state()) {
    case FileLock::State::Held:
      RemoveStaleTemporaries(file);
      break;
    case FileLock::State::Busy:
      store->status_ = Status::InUse;
      Log::Error("Another Hatchling is using " + file.string() +
                 "; close it before starting this one (progress cannot be saved here)");
      return store;
    case FileLock::State::Unavailable:
      Log::Warning("Preference store " + file.string() + ": " + store->lock_->error() +
                   "; a second game started now could use the same file");
      break;
  }

  std::error_code ec;
  const bool exists = fs::exists(fs::symlink_status(file, ec));
  Attach result = Attach::Corrupt;
  if (exists) {
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
      reason = "empty file";
    } else if (HasWholePages(file, reason)) {
      result = store->AttachFile(file, reason);
    }
    if (result == Attach::Corrupt) {
      std::string moveError;
      fs::path aside = MoveAside(file, moveError);
      if (aside.empty()) {
        Log::Error("Preference store " + file.string() + " is not a valid store (" + reason +
                   ") and could not be moved aside (" + moveError +
                   "); progress is kept in memory only");
        return store;
      }
      store->movedAside_ = aside;
      Log::Error("Preference store " + file.string() + " is not a valid store (" + reason +
                 "); moved it to " + aside.string() + " and started fresh");
    }
  }
  if (result == Attach::Corrupt) {
    reason.clear();
    if (store->CreateFresh(file, reason))
      result = store->AttachFile(file, reason);
    else
      result = Attach::Failed;
  }
  switch (result) {
    case Attach::Ok:
      store->status_ = Status::Saving;
      break;
    case Attach::ReadOnly:
      store->status_ = Status::ReadOnly;
      Log::Error("Preference store " + file.string() +
                 " is read-only: playing from the progress it holds, but progress cannot be "
                 "saved (make the file writable to save again)");
      break;
    case Attach::Corrupt:
    case Attach::Failed:
      Log::Error("Preference store " + file.string() + " unavailable (" + reason +
                 "); progress is kept in memory only");
      break;
  }
  return store;
}

// Builds the new file under a temporary name of its own and renames it into place, so a
// crash during creation never leaves a half-made store behind.
bool SqliteStore::CreateFresh(const fs::path& file, std::string& reason) {
  std::string temp = file.string() + ".new-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // 0600
  if (fd < 0) {
    reason = "cannot create " + temp + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);

  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code == SQLITE_OK)
    code = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) reason = "cannot create a store: " + Describe(db, code);
  if (sqlite3_close(db) != SQLITE_OK && code == SQLITE_OK) {
    code = SQLITE_ERROR;
    reason = "cannot close the new store";
  }
  std::error_code ec;
  if (code != SQLITE_OK) {
    fs::remove(temp, ec);
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    reason = "cannot rename " + temp + ": " + std::strerror(errno);
    fs::remove(temp, ec);
    return false;
  }
  SyncDirectory(file.parent_path());
  return true;
}

SqliteStore::Attach SqliteStore::AttachFile(const fs::path& file, std::string& reason) {
  Attach result = TryAttach(file, reason);
  if (result != Attach::Ok) Close();
  return result;
}

SqliteStore::Attach SqliteStore::TryAttach(const fs::path& file, std::string& reason) {
  Close();
  bool readOnly = MadeReadOnly(file);
  int code = readOnly ? sqlite3_open_v2(
                            ReadOnlyUri(file).c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                      : sqlite3_open_v2(file.c_str(), &db_,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    reason = Describe(db_, code);
    return IsCorruption(code) ? Attach::Corrupt : Attach::Failed;
  }
  readOnly = readOnly || sqlite3_db_readonly(db_, "main") == 1;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  // A store found bad must stay as it was: no checkpoint into it when we close it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto fail = [&](int failCode, const std::string& what) {
    reason = what.empty() ? Describe(db_, failCode) : what;
    return IsCorruption(failCode) ? Attach::Corrupt : Attach::Failed;
  };

  {
    Statement check(db_, "PRAGMA quick_check");
    if (check.code() != SQLITE_OK) return fail(check.code(), "");
    int rc = check.Step();
    if (rc != SQLITE_ROW) return fail(rc, "");
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
      reason = "integrity check: " + verdict;
      return Attach::Corrupt;
    }
  }

  int schemaCode = SQLITE_OK;
  switch (CheckTable(db_, "prefs", kPrefsColumns, schemaCode, reason)) {
    case TableCheck::Matches:
      break;
    case TableCheck::Missing:
      reason = "no prefs table";
      return Attach::Corrupt;
    case TableCheck::Differs:
      return Attach::Corrupt;
    case TableCheck::Error:
      return fail(schemaCode, "");
  }
  bool createEvents = false;
  switch (CheckTable(db_, "events", kEventsColumns, schemaCode, reason)) {
    case TableCheck::Matches:
      break;
    case TableCheck::Missing:
      createEvents = true;
      break;
    case TableCheck::Differs:
      return Attach::Corrupt;
    case TableCheck::Error:
      return fail(schemaCode, "");
  }

  // Read every entry into memory. A value not of its kind's type (NULL, text in an int)
  // is skipped like an unknown kind, so reading it yields the default.
  EntryMap loaded;
  {
    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    if (rows.code() != SQLITE_OK) return fail(rows.code(), "");
    int skipped = 0;
    while (rows.Step() == SQLITE_ROW) {
      sqlite3_stmt* s = rows.get();
      const int type = sqlite3_column_type(s, 2);
      const std::string kind = ColumnText(s, 1);
      PrefValue value;
      if (sqlite3_column_type(s, 0) == SQLITE_NULL) {
        ++skipped;
        continue;
      } else if (kind == "int" && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        value = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
      } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        value = static_cast<float>(sqlite3_column_double(s, 2));
      } else if (kind == "string" && type == SQLITE_TEXT) {
        value = ColumnText(s, 2);
      } else {
        ++skipped;
        continue;
      }
      loaded.insert_or_assign(ColumnText(s, 0), Entry{std::move(value), false});
    }
    if (rows.code() != SQLITE_DONE) return fail(rows.code(), "");
    if (skipped)
      Log::Warning("Preference store " + file.string() + ": ignored " + std::to_string(skipped) +
                   " entries of unknown kind or with a value not of their kind");
  }
  if (readOnly) {
    // Played from memory; the file is never written.
    Close();
    values_ = std::move(loaded);
    return Attach::ReadOnly;
  }

  // The file is a valid store: switch it to WAL and get ready to write.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if ((code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(code, "");
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  // Reads come from memory, so SQLite's page cache only serves the writes: its default 2 MB
  // would fill slowly with the event log's new pages over hundreds of worlds. 256 KiB holds
  // the pages a commit walks.
  sqlite3_exec(db_, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr);
  if (createEvents &&
      (code = sqlite3_exec(db_, kEventsSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(code, "");

  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } prepared[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&insertEvent_,
       "INSERT INTO events(game_time, sdk, kind, name, value, params) "
       "VALUES(?1, ?2, ?3, ?4, ?5, ?6)"},
  };
  for (auto& p : prepared)
    if ((code = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr)) !=
        SQLITE_OK)
      return fail(code, "");

  sqlite3_busy_timeout(db_, 0);  // a frame never waits for another writer
  values_ = std::move(loaded);
  return Attach::Ok;
}

void SqliteStore::Close() {
  for (sqlite3_stmt** s :
       {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_, &insertEvent_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqliteStore::SqliteStore() = default;

SqliteStore::~SqliteStore() {
  // Not a frame: the last commit may wait a moment for another writer.
  if (db_) sqlite3_busy_timeout(db_, kCloseWaitMs);
  Save();
  Close();
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second.value);
  return v ? *v : defaultValue;
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second.value);
  return v ? *v : defaultValue;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second.value);
  return v ? *v : std::string(defaultValue);
}

void SqliteStore::Put(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  it->second.value = std::move(value);
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&it->first);
  }
}

void SqliteStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}
void SqliteStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool SqliteStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SqliteStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  if (it->second.dirty) std::erase(dirty_, &it->first);
  deleted_.emplace_back(key);
  values_.erase(it);
}

void SqliteStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  deleted_.clear();
  deleteAllPending_ = true;
}

void SqliteStore::AppendEvent(const StoredEvent& event) {
  pendingEvents_.push_back(event);
}

bool SqliteStore::hasPendingWrites() const {
  return deleteAllPending_ || !dirty_.empty() || !deleted_.empty() || !pendingEvents_.empty();
}

bool SqliteStore::WriteTransaction(std::string& reason) {
  auto run = [&](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    reason = Describe(db_, rc);
    return false;
  };
  if (!run(begin_)) return false;
  bool ok = true;
  if (deleteAllPending_) ok = run(deleteAll_);
  for (size_t i = 0; ok && i < deleted_.size(); ++i) {
    sqlite3_bind_text(delete_, 1, deleted_[i].data(), static_cast<int>(deleted_[i].size()),
                      SQLITE_STATIC);
    ok = run(delete_);
  }
  for (size_t i = 0; ok && i < dirty_.size(); ++i) {
    const std::string& key = *dirty_[i];
    const PrefValue& value = values_.find(key)->second.value;
    const std::string_view kind = PrefKindName(KindOf(value));
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (const int* v = std::get_if<int>(&value))
      sqlite3_bind_int(upsert_, 3, *v);
    else if (const float* f = std::get_if<float>(&value))
      sqlite3_bind_double(upsert_, 3, *f);
    else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    ok = run(upsert_);
  }
  for (size_t i = 0; ok && i < pendingEvents_.size(); ++i) {
    const StoredEvent& e = pendingEvents_[i];
    sqlite3_bind_double(insertEvent_, 1, e.gameTime);
    sqlite3_bind_text(insertEvent_, 2, e.sdk.data(), static_cast<int>(e.sdk.size()), SQLITE_STATIC);
    sqlite3_bind_text(insertEvent_, 3, e.kind.data(), static_cast<int>(e.kind.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(insertEvent_, 4, e.name.data(), static_cast<int>(e.name.size()),
                      SQLITE_STATIC);
    sqlite3_bind_double(insertEvent_, 5, e.value);
    sqlite3_bind_text(insertEvent_, 6, e.params.data(), static_cast<int>(e.params.size()),
                      SQLITE_STATIC);
    ok = run(insertEvent_);
  }
  if (ok && run(commit_)) return true;
  if (!sqlite3_get_autocommit(db_)) {
    int rc = sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
    (void)rc;
  }
  return false;
}

void SqliteStore::Save() {
  if (!hasPendingWrites()) return;
  if (db_) {
    std::string reason;
    if (!WriteTransaction(reason)) {
      // Keep everything pending; the next frame tries again.
      if (!failing_)
        Log::Error("Preference store " + file_.string() + ": commit failed (" + reason +
                   "); keeping the writes and retrying every frame");
      failing_ = true;
      return;
    }
    if (failing_) Log::Info("Preference store " + file_.string() + ": commits work again");
    failing_ = false;
  }
  for (const std::string* key : dirty_) values_.find(*key)->second.dirty = false;
  dirty_.clear();
  deleted_.clear();
  deleteAllPending_ = false;
  pendingEvents_.clear();
}

std::vector<std::pair<std::string, PrefValue>> SqliteStore::ReadPrefs() const {
  std::vector<std::pair<std::string, PrefValue>> prefs;
  for (const auto& [key, entry] : values_) prefs.emplace_back(key, entry.value);
  std::sort(prefs.begin(), prefs.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return prefs;
}

std::vector<StoredEvent> SqliteStore::ReadEvents() const {
  std::vector<StoredEvent> events;
  if (!db_) return events;
  Statement rows(db_, "SELECT game_time, sdk, kind, name, value, params FROM events ORDER BY seq");
  while (rows.Step() == SQLITE_ROW) {
    sqlite3_stmt* s = rows.get();
    events.push_back({sqlite3_column_double(s, 0), ColumnText(s, 1), ColumnText(s, 2),
                      ColumnText(s, 3), sqlite3_column_double(s, 4), ColumnText(s, 5)});
  }
  return events;
}

}  // namespace hatch
