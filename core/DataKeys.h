#pragma once
// The complete table of preference-store keys. The save format: never rename.
//
// Game-wide keys are constants with their defaults; per-object keys are formed from a
// scene object's name (or a creature's id) and a fixed suffix by the functions below.
#include <string>
#include <string_view>

namespace hatch::keys {

// ---- Game-wide keys: key, type, default ----
inline constexpr std::string_view World = "World";            // int, 0 (Data::world)
inline constexpr std::string_view Speed = "Speed";            // int, 0 (Data::speed)
inline constexpr std::string_view Creature = "Creature";      // int, 0 (Data::creature)
inline constexpr std::string_view Day = "Day";                // int, 0 (Data::day)
inline constexpr std::string_view LastDay = "LastDay";        // int, -1 (Data::lastDay)
inline constexpr std::string_view LastDate = "LastDate";      // int, -1 (Data::lastDate)
inline constexpr std::string_view DailyBonus = "DailyBonus";  // int, -1 (DailyBonus: day offered)
inline constexpr std::string_view Creative = "Creative";      // bool, false (Data::creative)
inline constexpr std::string_view Sound = "Sound";            // bool, true (Data::sound)
inline constexpr std::string_view Vibro = "Vibro";            // bool, true (Data::vibro)
inline constexpr std::string_view Shadow = "Shadow";          // bool, true (Data::shadow)
inline constexpr std::string_view Rated = "Rated";            // bool, false (Data::rated)
inline constexpr std::string_view Zoom = "Zoom";              // int, 1 (Data::zoom)
inline constexpr std::string_view RateShowed = "RateShowed";  // int, 0 (Data::rateShowed)
inline constexpr std::string_view OldEyes = "OldEyes";        // bool, false (World.oldEyes)
inline constexpr std::string_view Ads = "Ads";                // bool, true (Ad.on)
inline constexpr std::string_view InterstitialCount = "InterstitialCount";  // int, 0 (Ad)
inline constexpr std::string_view RewardedCount = "RewardedCount";          // int, 0 (Ad)
inline constexpr std::string_view Group = "Group";            // int, -1 (Analytics.group)
inline constexpr std::string_view StartWorld = "StartWorld";  // int, -1 (Analytics)
inline constexpr std::string_view Time = "Time";              // float, 0 (Analytics.time)
inline constexpr std::string_view FullTime = "FullTime";      // float, 0 (Analytics)

inline constexpr int kWorldDefault = 0;
inline constexpr int kSpeedDefault = 0;
inline constexpr int kCreatureDefault = 0;
inline constexpr int kDayDefault = 0;
inline constexpr int kLastDayDefault = -1;
inline constexpr int kLastDateDefault = -1;
inline constexpr int kDailyBonusDefault = -1;
inline constexpr bool kCreativeDefault = false;
inline constexpr bool kSoundDefault = true;
inline constexpr bool kVibroDefault = true;
inline constexpr bool kShadowDefault = true;
inline constexpr bool kRatedDefault = false;
inline constexpr int kZoomDefault = 1;
inline constexpr int kRateShowedDefault = 0;
inline constexpr bool kOldEyesDefault = false;
inline constexpr bool kAdsDefault = true;
inline constexpr int kInterstitialCountDefault = 0;
inline constexpr int kRewardedCountDefault = 0;
inline constexpr int kGroupDefault = -1;
inline constexpr int kStartWorldDefault = -1;
inline constexpr float kTimeDefault = 0.f;
inline constexpr float kFullTimeDefault = 0.f;

// ---- Encodings: vectors and lists ----
inline constexpr std::string_view kVectorX = ".x";
inline constexpr std::string_view kVectorY = ".y";
inline constexpr std::string_view kVectorZ = ".z";
inline constexpr std::string_view kListCount = "Count";

// ---- Per-object key suffixes ----
inline constexpr std::string_view kCreatureMax = "Max";        // Creature.stageMax
inline constexpr std::string_view kWalletEarn = "Earn";        // Currency.earn
inline constexpr std::string_view kWalletSpend = "Spend";      // Currency.spend
inline constexpr std::string_view kUpgradeBonus = "Bonus";     // UpgradeButton.bonus
inline constexpr std::string_view kIsSelected = "isSelected";  // CreatureButton.isSelected
inline constexpr std::string_view kIsUnlocked = "isUnlocked";  // CreatureButton.isUnlocked
inline constexpr std::string_view kIsClaimed = "isClaimed";    // Reward.isClaimed
inline constexpr std::string_view kTaskIndex = "index";        // TaskBar.index
inline constexpr std::string_view kTaskValue = "value";        // TaskBar.value

inline std::string Join(std::string_view a, std::string_view b) {
  std::string key;
  key.reserve(a.size() + b.size());
  key.append(a).append(b);
  return key;
}

// Per-object keys. Type and default of each:
inline std::string CreatureStage(std::string_view id) {
  return std::string(id);
}  // int, 0
// int; default 3 when the stage is 2, otherwise the stage.
inline std::string CreatureStageMax(std::string_view id) {
  return Join(id, kCreatureMax);
}
inline std::string WalletValue(std::string_view name) {
  return std::string(name);
}  // int, startValue
inline std::string WalletEarn(std::string_view name) {
  return Join(name, kWalletEarn);
}  // int, startValue
inline std::string WalletSpend(std::string_view name) {
  return Join(name, kWalletSpend);
}  // int, 0
inline std::string UpgradeValue(std::string_view name) {
  return std::string(name);
}  // int, addValue
inline std::string UpgradeBonus(std::string_view name) {
  return Join(name, kUpgradeBonus);
}  // int, 0
inline std::string CreatureSelected(std::string_view name) {
  return Join(name, kIsSelected);
}  // bool, false
inline std::string CreatureUnlocked(std::string_view name) {
  return Join(name, kIsUnlocked);
}  // bool, false
inline std::string RewardClaimed(std::string_view name) {
  return Join(name, kIsClaimed);
}  // bool, false
inline std::string TaskIndex(std::string_view name) {
  return Join(name, kTaskIndex);
}  // int, 0
inline std::string TaskValue(std::string_view name) {
  return Join(name, kTaskValue);
}  // int, 0
inline std::string TutorialStep(std::string_view name) {
  return std::string(name);
}  // int, 0

}  // namespace hatch::keys
