#pragma once
// The real preference store: one SQLite file in the data folder the host names.
//
// The save file is a documented interface (support and our own tools read it):
//   prefs(key TEXT PRIMARY KEY, kind TEXT, value)      kind 'int', 'float' or 'string'
//   events(seq INTEGER PRIMARY KEY, game_time REAL, sdk TEXT, kind TEXT, name TEXT,
//          value REAL, params TEXT)                    appended by the SDK layer
// Tables may hold more columns than these (a tool's own): they are kept, and rows stay
// insertable as long as those columns are nullable or have a default. A value not of its
// row's kind (NULL, or text under 'int') reads as missing, like an unknown kind.
// It runs in WAL mode with synchronous=NORMAL: a killed process loses nothing that was
// committed; a power cut may lose the last few commits, never consistency.
//
// All entries are mirrored in memory at open, so reads never touch the file. Writes are
// buffered and Save() (alias Commit(), called by the frame loop at the end of each frame
// and on exit; the destructor commits too) writes them in ONE transaction. A commit never
// waits: while another connection (a support tool) holds the write lock, it keeps every
// write and the next frame tries again; only the destructor's last commit waits up to 2 s.
//
// Opening never fails; status() tells what the game got:
// - Saving: the normal case. A file the store creates is 0600; an existing file keeps
//   the permissions it has.
// - InUse: another game holds "<file>.lock" (an flock, gone when that process ends). The
//   file is not touched, "Another Hatchling is using <file>..." is logged and the store
//   runs empty in memory; the app should exit.
// - ReadOnly: the player took the write permission away. The file is read and left
//   alone; an error says progress cannot be saved; the run plays from memory.
// - MemoryOnly: the file cannot be used at all (folder not creatable, file not
//   openable); an error is logged and progress is kept in memory only.
// A file that is not a valid store (garbage, empty, not whole pages, no recognisable
// tables) is renamed aside to "<file>.bad-YYYYMMDD-HHMMSS[-n]" (with its -wal/-shm), an
// error is logged and a fresh store is created (Saving).
//
//   auto store = SqliteStore::OpenInDataDir(options.dataDir);
//   if (store->status() == SqliteStore::Status::InUse) return 1;  // already logged
//   store->SetInt("World", 3);
//   store->Save();  // end of frame
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "platform/store/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hatch {

class FileLock;

// One row of the `events` table.
struct StoredEvent {
  double gameTime = 0;
  std::string sdk;   // 'analytics', 'attribution' or 'social'
  std::string kind;  // 'design', 'progression', 'ad', ...
  std::string name;  // the full identifier as sent
  double value = 0;
  std::string params;  // JSON
};

class SqliteStore final : public PrefStore {
 public:
  static constexpr const char* kFileName = "hatchling.db";

  // Opens (or creates) `dir`/hatchling.db. `dir` is the data folder: `--data-dir`, else the
  // backend's DefaultDataDirectory() (platform/host/DataFolder.h). Missing directories are
  // created 0700.
  static std::unique_ptr<SqliteStore> OpenInDataDir(const std::filesystem::path& dir);
  // Opens (or creates) the store file itself; its folder is created 0700 when missing.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;  // prefs only; the event log stays
  void Save() override;

  // Buffers one row for the `events` table; committed by the next Save().
  void AppendEvent(const StoredEvent& event);
  // The committed rows of `events`, oldest first (tools and tests).
  std::vector<StoredEvent> ReadEvents() const;
  // Every pref, in key order.
  std::vector<std::pair<std::string, PrefValue>> ReadPrefs() const;

  enum class Status { Saving, ReadOnly, InUse, MemoryOnly };
  Status status() const { return status_; }
  bool persistent() const { return db_ != nullptr; }
  bool hasPendingWrites() const;
  const std::filesystem::path& file() const { return file_; }
  // Where a bad file found at open was moved; empty when none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }
  size_t size() const { return values_.size(); }

 private:
  struct Entry {
    PrefValue value;
    bool dirty = false;
  };
  using EntryMap = std::unordered_map<std::string, Entry, PrefKeyHash, std::equal_to<>>;
  enum class Attach { Ok, ReadOnly, Corrupt, Failed };

  SqliteStore();
  Attach AttachFile(const std::filesystem::path& file, std::string& reason);
  Attach TryAttach(const std::filesystem::path& file, std::string& reason);
  bool CreateFresh(const std::filesystem::path& file, std::string& reason);
  void Close();
  void Put(std::string_view key, PrefValue value);
  bool WriteTransaction(std::string& reason);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  std::unique_ptr<FileLock> lock_;
  Status status_ = Status::MemoryOnly;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* insertEvent_ = nullptr;

  EntryMap values_;
  std::vector<const std::string*> dirty_;  // keys of values_ written since the last Save
  std::vector<std::string> deleted_;       // keys deleted since the last Save
  bool deleteAllPending_ = false;
  std::vector<StoredEvent> pendingEvents_;
  bool failing_ = false;  // the last commit failed (logged once per streak)
};

}  // namespace hatch
