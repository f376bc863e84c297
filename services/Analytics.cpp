/*
 * Turns game moments into SDK reports: play time, world and group are read from Data, names are
 * built with fmt, and the result goes to the analytics, attribution or social SDK. Design events
 * pass through Event, which appends the world stored at the moment of the call. Start opens an
 * attempt by setting startTime, from which Fail, Complete and Evolve measure durations; fullTime
 * marks the first start in a world and so spans its retries. Initialize starts the tick that
 * advances the stored play time; without it the durations stand still.
 */
#include "services/Analytics.h"

#include <fmt/format.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "core/Game.h"
#include "hud/Info.h"
#include "platform/device/Device.h"
#include "platform/sdk/Sdk.h"
#include "screens/Currency.h"

namespace hatch {

HATCH_REGISTER(Analytics, [](auto&) {})

namespace {

// A wallet's balance and running totals, as the world's first start reports them.
void ReportWallet(std::string_view name, const Currency* wallet) {
  // Without a HUD or wallet the world's start is still reported, just without balances.
  if (!wallet) return;
  Analytics::Event("Start", fmt::format("{}:Value", name), static_cast<float>(wallet->value()));
  Analytics::Event("Start", fmt::format("{}:Earn", name), static_cast<float>(wallet->earn()));
  Analytics::Event("Start", fmt::format("{}:Spend", name), static_cast<float>(wallet->spend()));
}

}  // namespace

float Analytics::time() {
  return Data::Get(keys::Time, keys::kTimeDefault);
}

float Analytics::fullTime() {
  return Data::Get(keys::FullTime, keys::kFullTimeDefault);
}

void Analytics::SetFullTime(float value) {
  Data::Set(keys::FullTime, value);
}

int Analytics::startWorld() {
  return Data::Get(keys::StartWorld, keys::kStartWorldDefault);
}

void Analytics::SetStartWorld(int value) {
  Data::Set(keys::StartWorld, value);
}

int Analytics::group() {
  return Data::Get(keys::Group, keys::kGroupDefault);
}

void Analytics::SetGroup(int g) {
  // The second modulo folds negative input into 0 or 1 as well: -1 % 2 is -1, plus 2 is 1, and 1 %
  // 2 is 1.
  Data::Set(keys::Group, ((g % 2) + 2) % 2);
  Sdk::Current().analytics->SetCustomDimension01(fmt::format("Group{}", group()));
}

std::string Analytics::world() {
  return fmt::format("World{:03d}", Data::world());
}

void Analytics::Event(std::string_view message, std::string_view param, float value) {
  // `param` may hold colons of its own, which add levels to the name: "Ad" with "Show:Win" in
  // world 0 becomes "Ad:Show:Win:World000".
  Sdk::Current().analytics->DesignEvent(fmt::format("{}:{}:{}", message, param, world()), value);
}

void Analytics::Progression(ProgressionStatus status) {
  Sdk::Current().analytics->ProgressionEvent(status, world());
}

void Analytics::Start(std::string_view creature, int stage) {
  // A retry in the same world skips this block; any change of the stored world, backwards
  // included, runs it again.
  if (startWorld() != Data::world()) {
    SetStartWorld(Data::world());
    Progression(ProgressionStatus::Start);
    Event("Start", "FirstTry", time());
    // "Srart" is the name the reports have always been filed under.
    Event("Srart", "FullDuration", time() - fullTime());
    // Must follow the duration report above, which needs the previous mark: with mark 100 and time
    // 340 it sends 240, and only then does the mark become 340.
    SetFullTime(time());
    const Game* game = Game::active();
    const Info* info = game ? game->info.get() : nullptr;
    ReportWallet("Money", info ? info->money.get() : nullptr);
    ReportWallet("Gems", info ? info->gems.get() : nullptr);
  }
  // Kept in memory, not stored: after a relaunch it is 0 until the next Start.
  startTime = time();
  Event("Start", "Time", time());
  Event("Start", fmt::format("Creature{}", creature), static_cast<float>(stage));
}

void Analytics::Fail(int level) {
  Progression(ProgressionStatus::Fail);
  Event("Fail", "Level", static_cast<float>(level));
  Event("Fail", "Time", time());
  // Duration covers this attempt, FullDuration the world with its retries: first start at 100,
  // latest at 300, failure at 340 give 40 and 240.
  Event("Fail", "Duration", time() - startTime);
  Event("Fail", "FullDuration", time() - fullTime());
}

void Analytics::Complete(int level, int taps, int levelUpgrade, int damageUpgrade,
                         int foodUpgrade) {
  // Call Complete while the stored world is still the finished one, since the names and the count
  // below read it.
  Progression(ProgressionStatus::Complete);
  Event("Complete", "Level", static_cast<float>(level));
  Event("Complete", "Taps", static_cast<float>(taps));
  Event("Complete", "Time", time());
  Event("Complete", "Duration", time() - startTime);
  Event("Complete", "FullDuration", time() - fullTime());
  Event("Complete", "LevelUpgrade", static_cast<float>(levelUpgrade));
  Event("Complete", "DamageUpgrade", static_cast<float>(damageUpgrade));
  Event("Complete", "FoodUpgrade", static_cast<float>(foodUpgrade));
  const int number = Data::world() + 1;
  Event("Complete", fmt::format("World:Count{}", number), 0.f);
  Attribution("level_completed");
  // Counted from 1: worlds 0 and 1 send level_completed_1 and _2, then world 4 sends _5 and world
  // 9 sends _10.
  if (Data::world() <= 1 || number % 5 == 0) Attribution(fmt::format("level_completed_{}", number));
}

void Analytics::Upgrade(std::string_view type, int value) {
  Event("Upgrade", type, static_cast<float>(value));
}

void Analytics::Achievement(std::string_view type, int value) {
  Event("Achievement", type, static_cast<float>(value));
}

void Analytics::Attribution(std::string_view name) {
  Sdk::Current().attribution->NamedEvent(name, {{"af_level", world()}});
}

void Analytics::Initialize() {
  const Sdk& sdk = Sdk::Current();
  sdk.analytics->Initialize();
  if (sdk.social->IsInitialized())
    sdk.social->ActivateApp();
  else
    sdk.social->Initialize([] { Sdk::Current().social->ActivateApp(); });
  // Play time counts game time, menus included; every tick is stored.
  InvokeRepeating("Tick", 0.f, deltaTime, [] { Data::Set(keys::Time, time() + deltaTime); });
  // The device clock's seconds are as good as a coin toss, and need no random source.
  if (group() == -1) SetGroup(Device::Current().clock->Now().second);
  // Repeats what SetGroup did for a group just drawn; for one already stored this is the call that
  // sets the dimension.
  sdk.analytics->SetCustomDimension01(fmt::format("Group{}", group()));
  Event("Session", "Start", 0.f);
}

void Analytics::Awake() {
  Initialize();
  Sdk::Current().attribution->StartAdRevenue();
}

void Analytics::Evolve(int index) {
  Event("Evolve", "Index", static_cast<float>(index));
  // Seconds since the attempt began, unlike the "Time" of Fail and Complete, which is total play
  // time.
  Event("Evolve", "Time", time() - startTime);
}

}  // namespace hatch
