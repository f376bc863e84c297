#pragma once
// A test's reporting SDKs for as long as it lives: every analytics, attribution and social
// report handed to `sink` as the `events` row the save file would get.
//
//   std::optional<RecordedEvents> recorded;
//   recorded.emplace([this](const StoredEvent& e) { events.push_back(e); });
//   RecordedEvents with(sink, {.ads = &network});  // and the other SDKs given
#include <utility>

#include "platform/sdk/EventLog.h"
#include "platform/sdk/Sdk.h"

namespace hatch {

class RecordedEvents {
 public:
  explicit RecordedEvents(EventLog::Sink sink, const Sdk& others = {})
      : log_(std::move(sink)),
        scope_({.ads = others.ads,
                .analytics = &log_,
                .attribution = &log_,
                .social = &log_,
                .adSettings = others.adSettings}) {}

 private:
  EventLog log_;
  SdkScope scope_;
};

}  // namespace hatch
