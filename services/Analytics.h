#pragma once
// `Analytics`: the game's one reporting hub; every report is class-wide and may be called from
// anywhere on the main thread. A design event is sent as message:param:world
// ("Start:FirstTry:World000") with a float value; progression events mark a world's start,
// failure and completion; ad reports follow every step of the advertising policy; attribution
// events carry "af_level". Reports go to the installed SDKs (Sdk::Current()): on the desktop
// and in tests an EventLog, which writes the save file's `events` table or a test's list.
//
// The component (one in the scene) keeps the play-time tick and assigns the test group on
// creation; the reports work without it. A progress reset wipes the group (it reads -1 until
// the next launch draws a new one). The world's first start reports the HUD's wallets when
// the game has them.
//
//   Analytics::Evolve(creature->index);  // "Evolve:Index:World000", "Evolve:Time:World000"
//   Analytics::ShowInterstitial("Win");   // after the interstitial counter went up
#include <string>
#include <string_view>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/time/Behaviour.h"

namespace hatch {

class Analytics : public Behaviour {
  HATCH_COMPONENT(Analytics, Behaviour)

 public:
  static inline float deltaTime = 1.f;  // seconds of game time per play-time tick
  static inline float startTime = 0.f;  // `time` at the latest play start

  // Stored play-time measures, the world of the latest first start and the test group.
  static float time();
  static float fullTime();
  static void SetFullTime(float value);
  static int startWorld();
  static void SetStartWorld(int value);
  static int group();
  // Stores g modulo 2 and sets the first custom dimension to "Group{g}".
  static void SetGroup(int g);
  // "World" and the stored world index, at least three digits: World000, World1000.
  static std::string world();

  // Progression and game events.
  static void Event(std::string_view message, std::string_view param, float value);
  static void Start(std::string_view creature, int stage);
  static void Fail(int level);
  static void Complete(int level, int taps, int levelUpgrade, int damageUpgrade, int foodUpgrade);
  static void Upgrade(std::string_view type, int value);
  static void Achievement(std::string_view type, int value);
  static void Evolve(int index);

  // Advertising; `reason` is "Ready", "Load" or "Display".
  static void ReqestRewarded(std::string_view place);
  static void ShowRewarded(std::string_view place);
  static void ReceiveRewarded(std::string_view place);
  static void FailRewarded(std::string_view place, std::string_view reason);
  static void ClickRewarded(std::string_view place);
  static void PaidRewarded(std::string_view place, const AdInfo& adInfo);
  static void RequestInterstitial(std::string_view place);
  static void ShowInterstitial(std::string_view place);
  static void FailInterstitial(std::string_view place, std::string_view reason);
  static void ClickInterstitial(std::string_view place);
  static void PaidInterstitial(std::string_view place, const AdInfo& adInfo);
  static void PaidBanner(const AdInfo& adInfo);
  static void AdImpression(const AdInfo& adInfo);

  // A named event of the attribution SDK, with "af_level".
  static void Attribution(std::string_view name);

  // In this order: the analytics SDK, the social SDK's app activation (after initialising it
  // when needed), the play-time tick (at once, then every `deltaTime` s of game time), a group
  // drawn from the clock's seconds when none is stored, the group dimension, "Session:Start".
  void Initialize();
  // Initialize, then the attribution SDK's ad-revenue module.
  void Awake() override;

 private:
  static void Progression(ProgressionStatus status);
};

}  // namespace hatch
