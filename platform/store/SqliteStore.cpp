#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/log/Log.h"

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

struct Column {
  const char* name;
  const char* type;
  int pk;
};
constexpr Column kPrefsColumns[] = {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "", 0}};
constexpr Column kEventsColumns[] = {
    {"seq", "INTEGER", 1}, {"game_time", "REAL", 0}, {"sdk", "TEXT", 0},   {"kind", "TEXT", 0},
    {"name", "TEXT", 0},   {"value", "REAL", 0},     {"params", "TEXT", 0}};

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

// Compares PRAGMA table_info(table) with the expected columns.
template <size_t N>
TableCheck CheckTable(sqlite3* db, const char* table, const Column (&expected)[N], int& code) {
  std::string sql = std::string("PRAGMA table_info(") + table + ")";
  Statement info(db, sql.c_str());
  if (info.code() != SQLITE_OK) {
    code = info.code();
    return TableCheck::Error;
  }
  size_t count = 0;
  bool same = true;
  while (info.Step() == SQLITE_ROW) {
    if (count < N) {
      const Column& col = expected[count];
      same = same && ColumnText(info.get(), 1) == col.name &&
             ColumnText(info.get(), 2) == col.type && sqlite3_column_int(info.get(), 5) == col.pk;
    }
    ++count;
  }
  if (info.code() != SQLITE_DONE) {
    code = info.code();
    return TableCheck::Error;
  }
  if (count == 0) return TableCheck::Missing;
  return same && count == N ? TableCheck::Matches : TableCheck::Differs;
}

}  // namespace

fs::path SqliteStore::DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "hatchling";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return fs::path(home) / ".local" / "share" / "hatchling";
  return fs::current_path() / ".hatchling";
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInDataDir(const fs::path& dir) {
  return Open((dir.empty() ? DefaultDataDirectory() : dir) / kFileName);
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

  std::error_code ec;
  const bool exists = fs::exists(fs::symlink_status(file, ec));
  Attach result = Attach::Corrupt;
  if (exists) {
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
      reason = "empty file";
    } else {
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
  if (result != Attach::Ok) {
    store->Close();
    Log::Error("Preference store " + file.string() + " unavailable (" + reason +
               "); progress is kept in memory only");
  }
  return store;
}

// Builds the new file under a temporary name and renames it into place, so a crash
// during creation never leaves a half-made store behind.
bool SqliteStore::CreateFresh(const fs::path& file, std::string& reason) {
  const fs::path temp = WithSuffix(file, ".new");
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    fs::remove(WithSuffix(temp, suffix), ec);
  int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    reason = "cannot create " + temp.string() + ": " + std::strerror(errno);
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
  if (code != SQLITE_OK) {
    fs::remove(temp, ec);
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    reason = "cannot rename " + temp.string() + ": " + std::strerror(errno);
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
  int code =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    reason = Describe(db_, code);
    return IsCorruption(code) ? Attach::Corrupt : Attach::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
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
  switch (CheckTable(db_, "prefs", kPrefsColumns, schemaCode)) {
    case TableCheck::Matches:
      break;
    case TableCheck::Missing:
      reason = "no prefs table";
      return Attach::Corrupt;
    case TableCheck::Differs:
      reason = "prefs table has another schema";
      return Attach::Corrupt;
    case TableCheck::Error:
      return fail(schemaCode, "");
  }
  bool createEvents = false;
  switch (CheckTable(db_, "events", kEventsColumns, schemaCode)) {
    case TableCheck::Matches:
      break;
    case TableCheck::Missing:
      createEvents = true;
      break;
    case TableCheck::Differs:
      reason = "events table has another schema";
      return Attach::Corrupt;
    case TableCheck::Error:
      return fail(schemaCode, "");
  }

  // Read every entry into memory.
  EntryMap loaded;
  {
    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    if (rows.code() != SQLITE_OK) return fail(rows.code(), "");
    int skipped = 0;
    while (rows.Step() == SQLITE_ROW) {
      sqlite3_stmt* s = rows.get();
      if (sqlite3_column_type(s, 0) == SQLITE_NULL) {
        ++skipped;
        continue;
      }
      std::string key = ColumnText(s, 0);
      std::string kind = ColumnText(s, 1);
      PrefValue value;
      if (kind == "int") {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        value = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
      } else if (kind == "float") {
        value = static_cast<float>(sqlite3_column_double(s, 2));
      } else if (kind == "string") {
        value = ColumnText(s, 2);
      } else {
        ++skipped;
        continue;
      }
      loaded.insert_or_assign(std::move(key), Entry{std::move(value), false});
    }
    if (rows.code() != SQLITE_DONE) return fail(rows.code(), "");
    if (skipped)
      Log::Warning("Preference store " + file.string() + ": ignored " + std::to_string(skipped) +
                   " entries of unknown kind");
  }

  // The file is a valid store: switch it to WAL and get ready to write.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if ((code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(code, "");
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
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

  ::chmod(file.c_str(), 0600);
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

SqliteStore::~SqliteStore() {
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
                   "); retrying every frame");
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
