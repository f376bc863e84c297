#pragma once
// `Data`: the game's only road to persistent storage.
//
// Typed Get(key, default) / Set(key, value) for int, bool, float, 3-vector and string,
// each type with its own read cache (bools share the int cache as 0/1). A cache entry,
// once present, is what Get returns for the rest of the run (until Clear): the first
// default asked for a missing key wins. Set updates the cache and writes the store at
// once; the store commits at the end of the frame (platform/store/PrefStore.h).
//
// Data works on CurrentStore(). Keys: core/DataKeys.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

class Data {
 public:
  static int Get(std::string_view key, int value);
  static bool Get(std::string_view key, bool value);
  static float Get(std::string_view key, float value);
  static Vec3 Get(std::string_view key, Vec3 value);
  static std::string Get(std::string_view key, std::string_view value);
  static std::string Get(std::string_view key, const char* value) {
    return Get(key, std::string_view(value));
  }
  static std::string Get(std::string_view key, const std::string& value) {
    return Get(key, std::string_view(value));
  }

  static void Set(std::string_view key, int value);
  static void Set(std::string_view key, bool value);
  static void Set(std::string_view key, float value);
  static void Set(std::string_view key, Vec3 value);
  static void Set(std::string_view key, std::string_view value);
  static void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
  static void Set(std::string_view key, const std::string& value) {
    Set(key, std::string_view(value));
  }

  // Lists: key + "Count", then key + "0", key + "1", ... (format "{0}{1}").
  static void SetInts(std::string_view key, const std::vector<int>& list);
  static void SetFloats(std::string_view key, const std::vector<float>& list);
  static void SetVectors(std::string_view key, const std::vector<Vec3>& list);
  static void SetStrings(std::string_view key, const std::vector<std::string>& list);
  // count = Get(key + "Count", size); `count` ints, each defaulting to 0.
  static std::vector<int> GetInts(std::string_view key, int size);
  static std::vector<float> GetFloats(std::string_view key);
  static std::vector<Vec3> GetVectors(std::string_view key);
  static std::vector<std::string> GetStrings(std::string_view key);

  // Deletes every store entry, saves the store, empties the caches.
  static void Clear();

  // Named properties: getter and setter pairs.
  static int world();
  static void SetWorld(int value);
  static int speed();
  static void SetSpeed(int value);
  static int creature();
  static void SetCreature(int value);
  static int day();
  static void SetDay(int value);
  static int lastDay();
  static void SetLastDay(int value);
  // The date of the last day rollover as yyyymmdd; -1 before the first.
  static int lastDate();
  static void SetLastDate(int value);
  static bool creative();
  static void SetCreative(bool value);
  static bool sound();
  static void SetSound(bool value);
  static bool vibro();
  static void SetVibro(bool value);
  static bool shadow();
  static void SetShadow(bool value);
  static bool rated();
  static void SetRated(bool value);
  static int zoom();
  static void SetZoom(int value);
  static int rateShowed();
  static void SetRateShowed(int value);

  // Empties the caches without touching the store: only for tests and for a switch of
  // CurrentStore() (the caches belong to the store they were read from).
  static void ForgetCaches();
};

}  // namespace hatch
