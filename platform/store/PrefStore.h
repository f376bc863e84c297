#pragma once
// The preference store: the one persistent key-value store of the game.
//
// Entries are ints, floats or strings under string keys; each key holds one kind at a time
// (setting a key with another kind replaces it). Reading a key with the wrong kind, or a
// missing key, yields the default: kinds never mix.
//
// Writes are buffered; Save() commits everything written since the last Save() in one
// transaction. The frame loop calls Save() at the end of every frame and on exit, so a
// crash loses at most the current frame. Reads always see pending writes.
//
// The game reaches the store through CurrentStore() (game code: only through core/Data).
// The app installs the SQLite store with SetCurrentStore(); tests install a MemoryStore,
// usually with a StoreScope. With nothing installed, CurrentStore() is a process-wide
// MemoryStore, so nothing ever dereferences null.
#include <string>
#include <string_view>

namespace hatch {

enum class PrefKind { Int, Float, String };

// The kind names of the save file's `prefs.kind` column.
std::string_view PrefKindName(PrefKind kind);

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Commits the writes buffered since the last Save() in one transaction.
  virtual void Save() = 0;
  // The frame loop's name for Save().
  void Commit() { Save(); }
};

// The store the game uses now; never null (see the header comment).
PrefStore& CurrentStore();
// Installs `store` as the current one (nullptr: back to the process-wide memory store).
// The caller keeps ownership and keeps it alive while installed.
void SetCurrentStore(PrefStore* store);

// Installs a store for the lifetime of the scope and restores the previous one after.
class StoreScope {
 public:
  explicit StoreScope(PrefStore& store);
  ~StoreScope();
  StoreScope(const StoreScope&) = delete;
  StoreScope& operator=(const StoreScope&) = delete;

 private:
  PrefStore* previous_;
};

}  // namespace hatch
