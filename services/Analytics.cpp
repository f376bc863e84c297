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

void Analytics::Send(std::string_view kind, std::string name, float value) {
  if (!CurrentSink()) return;
  CurrentSink()(StoredEvent{.gameTime = Time::time(),
                            .sdk = "analytics",
                            .kind = std::string(kind),
                            .name = std::move(name),
                            .value = value,
                            .params = "{}"});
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

void Analytics::Evolve(int index) {
  Event("Evolve", "Index", static_cast<float>(index));
  Event("Evolve", "Time", time() - startTime);
}

}  // namespace hatch
