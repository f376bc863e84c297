/*
 * Holds preferences in a map of typed values and picks the store the game talks to. The setters go
 * through Put; the getters look the key up, then ask for their own kind. SetCurrentStore and
 * StoreScope share the current pointer, where null stands for the fallback store.
 */
#include "platform/store/MemoryStore.h"

namespace hatch {

std::string_view PrefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      return "int";
    case PrefKind::Float:
      return "float";
    case PrefKind::String:
      return "string";
  }
  return "int";
}

namespace {
MemoryStore& FallbackStore() {
  static MemoryStore store;
  return store;
}
PrefStore* current = nullptr;

template <class T>
void Put(PrefMap& map, std::string_view key, T&& value) {
  // A key that exists takes the new value along with its kind: SetString after SetInt leaves a
  // string.
  auto it = map.find(key);
  if (it == map.end())
    map.emplace(std::string(key), PrefValue(std::forward<T>(value)));
  else
    it->second = PrefValue(std::forward<T>(value));
}
}  // namespace

PrefStore& CurrentStore() {
  return current ? *current : FallbackStore();
}
void SetCurrentStore(PrefStore* store) {
  current = store;
}

// Saves the raw pointer, null included, so nested scopes unwind to what was there before; they
// must end in reverse order.
StoreScope::StoreScope(PrefStore& store) : previous_(current) {
  current = &store;
}
StoreScope::~StoreScope() {
  current = previous_;
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
  // Misses count as reads too; HasKey does not.
  ++readCount_;
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
  ++readCount_;
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null for another kind: a key set to the int 3 reads here as the default, not as
  // 3.0.
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
  ++readCount_;
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void MemoryStore::SetInt(std::string_view key, int value) {
  Put(values_, key, value);
}
void MemoryStore::SetFloat(std::string_view key, float value) {
  Put(values_, key, value);
}
void MemoryStore::SetString(std::string_view key, std::string_view value) {
  Put(values_, key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() {
  values_.clear();
}

}  // namespace hatch
