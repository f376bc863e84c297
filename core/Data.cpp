/*
 * Reads and writes typed settings through the current preference store, keeping what it has read
 * or written in memory. A read looks in the cache for its type first and goes to the store only on
 * a miss, keeping the answer; a write updates both. Vectors and lists are split into several store
 * entries under derived keys, and the list functions are built on the single-value ones. The
 * caches are shared by the whole program and don't record which store filled them, so they must be
 * emptied whenever the store is switched or wiped.
 */
#include "core/Data.h"

#include <unordered_map>

#include "core/DataKeys.h"
#include "platform/store/PrefStore.h"

namespace hatch {
namespace {

// The is_transparent tag, together with std::equal_to<>, lets find() take a string_view directly.
// Without it each lookup would have to build a std::string, even on a cache hit.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class T>
using Cache = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

// The four caches, created empty at program start.
struct Caches {
  Cache<int> ints;  // bools too, as 0/1
  Cache<float> floats;
  // Keyed by the vector's own key; the .x, .y and .z parts exist only in the store and don't enter
  // the float cache.
  Cache<Vec3> vectors;
  Cache<std::string> strings;
};

// The static is built on the first call, so code that runs during another file's static
// initialisation can use it too.
Caches& caches() {
  static Caches c;
  return c;
}

// Looks up before inserting, so overwriting an existing entry doesn't build a new key string.
template <class T>
void Put(Cache<T>& cache, std::string_view key, T value) {
  auto it = cache.find(key);
  if (it == cache.end())
    cache.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

// The index is plain decimal with no padding or separator: "A" and 12 give "A12".
std::string Element(std::string_view key, size_t index) {
  return keys::Join(key, std::to_string(index));  // "{0}{1}"
}

int CachedInt(std::string_view key, int value) {
  Cache<int>& ints = caches().ints;
  auto it = ints.find(key);
  if (it != ints.end()) return it->second;
  // The result is cached even when it is just the caller's default. With nothing stored, asking
  // for "A" with default 1 and later with default 5 gives 1 both times.
  const int stored = CurrentStore().GetInt(key, value);
  ints.emplace(std::string(key), stored);
  return stored;
}

}  // namespace

int Data::Get(std::string_view key, int value) {
  return CachedInt(key, value);
}

bool Data::Get(std::string_view key, bool value) {
  // Only 1 counts as true; a stored 2 reads as false.
  return CachedInt(key, value ? 1 : 0) == 1;
}

float Data::Get(std::string_view key, float value) {
  Cache<float>& floats = caches().floats;
  auto it = floats.find(key);
  if (it != floats.end()) return it->second;
  const float stored = CurrentStore().GetFloat(key, value);
  floats.emplace(std::string(key), stored);
  return stored;
}

Vec3 Data::Get(std::string_view key, Vec3 value) {
  Cache<Vec3>& vectors = caches().vectors;
  auto it = vectors.find(key);
  if (it != vectors.end()) return it->second;
  PrefStore& store = CurrentStore();
  // Each component falls back separately, so a vector with only .x stored takes y and z from the
  // default.
  const Vec3 stored(store.GetFloat(keys::Join(key, keys::kVectorX), value.x),
                    store.GetFloat(keys::Join(key, keys::kVectorY), value.y),
                    store.GetFloat(keys::Join(key, keys::kVectorZ), value.z));
  vectors.emplace(std::string(key), stored);
  return stored;
}

std::string Data::Get(std::string_view key, std::string_view value) {
  Cache<std::string>& strings = caches().strings;
  auto it = strings.find(key);
  if (it != strings.end()) return it->second;
  std::string stored = CurrentStore().GetString(key, value);
  strings.emplace(std::string(key), stored);
  return stored;
}

void Data::Set(std::string_view key, int value) {
  Put(caches().ints, key, value);
  CurrentStore().SetInt(key, value);
}

void Data::Set(std::string_view key, bool value) {
  // Must pass an int, so that the int overload is chosen and the value lands in the cache that the
  // bool Get reads.
  Set(key, value ? 1 : 0);
}

void Data::Set(std::string_view key, float value) {
  Put(caches().floats, key, value);
  CurrentStore().SetFloat(key, value);
}

void Data::Set(std::string_view key, Vec3 value) {
  Put(caches().vectors, key, value);
  PrefStore& store = CurrentStore();
  store.SetFloat(keys::Join(key, keys::kVectorX), value.x);
  store.SetFloat(keys::Join(key, keys::kVectorY), value.y);
  store.SetFloat(keys::Join(key, keys::kVectorZ), value.z);
}

void Data::Set(std::string_view key, std::string_view value) {
  Put(caches().strings, key, std::string(value));
  CurrentStore().SetString(key, value);
}

namespace {
template <class T>
void SetList(std::string_view key, const std::vector<T>& list) {
  // Saving a shorter list leaves the old tail entries in place. After three elements and then one,
  // Count is 1 and GetList stops there.
  Data::Set(keys::Join(key, keys::kListCount), static_cast<int>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    if constexpr (std::is_same_v<T, std::string>)
      Data::Set(Element(key, i), std::string_view(list[i]));
    else
      Data::Set(Element(key, i), list[i]);
  }
}

template <class T>
std::vector<T> GetList(std::string_view key, int size, const T& elementDefault) {
  // The count is cached like any int, so the first size asked for a missing list sticks: 3 and
  // then 5 gives three elements both times.
  const int count = Data::Get(keys::Join(key, keys::kListCount), size);
  std::vector<T> list;
  if (count <= 0) return list;  // a negative stored count reads as an empty list
  list.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    if constexpr (std::is_same_v<T, std::string>)
      list.push_back(Data::Get(Element(key, i), std::string_view(elementDefault)));
    else
      list.push_back(Data::Get(Element(key, i), elementDefault));
  }
  return list;
}
}  // namespace

void Data::SetInts(std::string_view key, const std::vector<int>& list) {
  SetList(key, list);
}
void Data::SetFloats(std::string_view key, const std::vector<float>& list) {
  SetList(key, list);
}
void Data::SetVectors(std::string_view key, const std::vector<Vec3>& list) {
  SetList(key, list);
}
void Data::SetStrings(std::string_view key, const std::vector<std::string>& list) {
  SetList(key, list);
}

std::vector<int> Data::GetInts(std::string_view key, int size) {
  return GetList(key, size, 0);
}
std::vector<float> Data::GetFloats(std::string_view key) {
  return GetList(key, 0, 0.f);
}
std::vector<Vec3> Data::GetVectors(std::string_view key) {
  return GetList(key, 0, Vec3(0.f));
}
// The default is a real std::string so that T is deduced as std::string and GetList takes its
// string branch.
std::vector<std::string> Data::GetStrings(std::string_view key) {
  return GetList(key, 0, std::string());
}

void Data::Clear() {
  PrefStore& store = CurrentStore();
  store.DeleteAll();
  store.Save();
  // Needed after the wipe; otherwise Get would go on returning the deleted values from memory.
  ForgetCaches();
}

void Data::ForgetCaches() {
  Caches& c = caches();
  c.ints.clear();
  c.floats.clear();
  c.vectors.clear();
  c.strings.clear();
}

// The named getters take their defaults from the key table, so repeated calls can't disagree about
// the value of a missing key.
int Data::world() {
  return Get(keys::World, keys::kWorldDefault);
}
void Data::SetWorld(int value) {
  Set(keys::World, value);
}
int Data::speed() {
  return Get(keys::Speed, keys::kSpeedDefault);
}
void Data::SetSpeed(int value) {
  Set(keys::Speed, value);
}
int Data::creature() {
  return Get(keys::Creature, keys::kCreatureDefault);
}
void Data::SetCreature(int value) {
  Set(keys::Creature, value);
}
int Data::day() {
  return Get(keys::Day, keys::kDayDefault);
}
void Data::SetDay(int value) {
  Set(keys::Day, value);
}
// In an empty store this is -1 while day() is 0, so the two start out different.
int Data::lastDay() {
  return Get(keys::LastDay, keys::kLastDayDefault);
}
void Data::SetLastDay(int value) {
  Set(keys::LastDay, value);
}
int Data::lastDate() {
  return Get(keys::LastDate, keys::kLastDateDefault);
}
void Data::SetLastDate(int value) {
  Set(keys::LastDate, value);
}
// The default's type selects the overload: a bool constant here leads to the 0/1 encoding.
bool Data::creative() {
  return Get(keys::Creative, keys::kCreativeDefault);
}
void Data::SetCreative(bool value) {
  Set(keys::Creative, value);
}
bool Data::sound() {
  return Get(keys::Sound, keys::kSoundDefault);
}
void Data::SetSound(bool value) {
  Set(keys::Sound, value);
}
bool Data::vibro() {
  return Get(keys::Vibro, keys::kVibroDefault);
}
void Data::SetVibro(bool value) {
  Set(keys::Vibro, value);
}
bool Data::shadow() {
  return Get(keys::Shadow, keys::kShadowDefault);
}
void Data::SetShadow(bool value) {
  Set(keys::Shadow, value);
}
bool Data::rated() {
  return Get(keys::Rated, keys::kRatedDefault);
}
void Data::SetRated(bool value) {
  Set(keys::Rated, value);
}
int Data::zoom() {
  return Get(keys::Zoom, keys::kZoomDefault);
}
void Data::SetZoom(int value) {
  Set(keys::Zoom, value);
}
int Data::rateShowed() {
  return Get(keys::RateShowed, keys::kRateShowedDefault);
}
void Data::SetRateShowed(int value) {
  Set(keys::RateShowed, value);
}

}  // namespace hatch
