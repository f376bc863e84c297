#pragma once
// `Analytics`: the game's one reporting hub; every call is class-wide. A design event is sent
// as message:param:world ("Start:FirstTry:World000"), with a float value; progression events
// mark a world's start, failure and completion. Each report goes to the installed sink: the
// app writes them to the save file's `events` table, tests keep them in a list.
//
//   Analytics::SetSink([&](const StoredEvent& e) { events.push_back(e); });
//   Analytics::Evolve(creature->index);  // "Evolve:Index:World000", "Evolve:Time:World000"
//
// The play-time tick, the test group and the economy and advertising reports join it later.
#include <functional>
#include <string>
#include <string_view>

#include "platform/store/SqliteStore.h"

namespace hatch {

class Analytics {
 public:
  using Sink = std::function<void(const StoredEvent&)>;
  // Where reports go; none: they are dropped.
  static void SetSink(Sink sink);

  static inline float startTime = 0.f;  // `time` at the latest play start
  // Stored play-time measures and the world of the latest first start.
  static float time();
  static float fullTime();
  static void SetFullTime(float value);
  static int startWorld();
  static void SetStartWorld(int value);
  // "World" and the stored world index, at least three digits: World000, World1000.
  static std::string world();

  static void Event(std::string_view message, std::string_view param, float value);
  static void Start(std::string_view creature, int stage);
  static void Fail(int level);
  static void Complete(int level, int taps, int levelUpgrade, int damageUpgrade, int foodUpgrade);
  static void Upgrade(std::string_view type, int value);
  static void Achievement(std::string_view type, int value);
  static void Evolve(int index);
  // Rewarded advertisements: requested, refused ("Ready", "Load", "Display").
  static void ReqestRewarded(std::string_view place);
  static void FailRewarded(std::string_view place, std::string_view reason);
  // A named event of the attribution SDK.
  static void Attribution(std::string_view name);

 private:
  static void Progression(std::string_view status);
  static void Send(std::string_view kind, std::string name, float value,
                   std::string_view sdk = "analytics", std::string params = "{}");
};

}  // namespace hatch
