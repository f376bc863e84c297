#include "services/Analytics.h"

#include <fmt/format.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/time/Time.h"

namespace hatch {

namespace {

Analytics::Sink& CurrentSink() {
  static Analytics::Sink sink;
  return sink;
}

}  // namespace

void Analytics::SetSink(Sink sink) {
  CurrentSink() = std::move(sink);
}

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

std::string Analytics::world() {
  return fmt::format("World{:03d}", Data::world());
}

void Analytics::Send(std::string_view kind, std::string name, float value, std::string_view sdk,
                     std::string params) {
  if (!CurrentSink()) return;
  CurrentSink()(StoredEvent{.gameTime = Time::time(),
                            .sdk = std::string(sdk),
                            .kind = std::string(kind),
                            .name = std::move(name),
                            .value = value,
                            .params = std::move(params)});
}

void Analytics::Event(std::string_view message, std::string_view param, float value) {
  Send("design", fmt::format("{}:{}:{}", message, param, world()), value);
}

void Analytics::Progression(std::string_view status) {
  Send("progression", fmt::format("{}:{}", status, world()), 0.f);
}

void Analytics::Start(std::string_view creature, int stage) {
  if (startWorld() != Data::world()) {
    SetStartWorld(Data::world());
    Progression("Start");
    Event("Start", "FirstTry", time());
    // "Srart" is the name the reports have always been filed under.
    Event("Srart", "FullDuration", time() - fullTime());
    SetFullTime(time());
  }
  startTime = time();
  Event("Start", "Time", time());
  Event("Start", fmt::format("Creature{}", creature), static_cast<float>(stage));
}

void Analytics::Fail(int level) {
  Progression("Fail");
  Event("Fail", "Level", static_cast<float>(level));
  Event("Fail", "Time", time());
  Event("Fail", "Duration", time() - startTime);
  Event("Fail", "FullDuration", time() - fullTime());
}

void Analytics::Complete(int level, int taps, int levelUpgrade, int damageUpgrade,
                         int foodUpgrade) {
  Progression("Complete");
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
  if (Data::world() <= 1 || number % 5 == 0) Attribution(fmt::format("level_completed_{}", number));
}

void Analytics::Upgrade(std::string_view type, int value) {
  Event("Upgrade", type, static_cast<float>(value));
}

void Analytics::Achievement(std::string_view type, int value) {
  Event("Achievement", type, static_cast<float>(value));
}

void Analytics::ReqestRewarded(std::string_view place) {
  Event("Ad", fmt::format("Request:{}", place), 0.f);
  Event("Ad", "Request:Rewarded", 0.f);
  Send("ad", fmt::format("request:rewarded_video:{}", place), 0.f);
}

void Analytics::FailRewarded(std::string_view place, std::string_view reason) {
  Event("Ad", fmt::format("Fail{}:{}", reason, place), 0.f);
  Event("Ad", fmt::format("Fail{}:Rewarded", reason), 0.f);
  Send("ad", fmt::format("failed_show:rewarded_video:{}", place), 0.f);
}

void Analytics::Attribution(std::string_view name) {
  Send("named", std::string(name), 0.f, "attribution",
       fmt::format(R"({{"af_level":"{}"}})", world()));
}

void Analytics::Evolve(int index) {
  Event("Evolve", "Index", static_cast<float>(index));
  Event("Evolve", "Time", time() - startTime);
}

}  // namespace hatch
