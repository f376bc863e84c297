#pragma once
// The analytics, attribution and social SDKs of the desktop and of tests: every report becomes
// one `events` row (design.md's save-file table) handed to the sink, stamped with the game time.
// The app's sink appends to the save file; a test's keeps a list.
//
//   EventLog log([&](const StoredEvent& e) { rows.push_back(e); });
//   SdkScope sdk({.analytics = &log, .attribution = &log, .social = &log});
//
// Row names: a design event's identifier as sent ("Start:FirstTry:World000"); a progression
// event's status and progression ("Complete:World003"); an ad event's action, ad type and
// placement ("show:interstitial:Win"); a named event's name; "ad_revenue" for a revenue log;
// "dimension01" and "activation"; params as a JSON object.
#include <functional>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/store/SqliteStore.h"

namespace hatch {

class EventLog final : public AnalyticsSdk, public AttributionSdk, public SocialSdk {
 public:
  using Sink = std::function<void(const StoredEvent&)>;

  EventLog() = default;
  explicit EventLog(Sink sink) : sink_(std::move(sink)) {}
  // No sink: reports are dropped.
  void SetSink(Sink sink) { sink_ = std::move(sink); }

  void Initialize() override {}
  void DesignEvent(std::string_view eventId, float value) override;
  void ProgressionEvent(ProgressionStatus status, std::string_view progression) override;
  void AdEvent(AdAction action, AdType type, std::string_view sdkName,
               std::string_view placement) override;
  void SetCustomDimension01(std::string_view dimension) override;

  void StartAdRevenue() override {}
  void NamedEvent(std::string_view name, const EventParams& params) override;
  void AdRevenue(const AdRevenueReport& report) override;

  bool IsInitialized() const override { return socialReady_; }
  void Initialize(std::function<void()> onDone) override;
  void ActivateApp() override;

 private:
  void Write(std::string_view sdk, std::string_view kind, std::string name, double value,
             const EventParams& params = {});

  Sink sink_;
  bool socialReady_ = false;
};

}  // namespace hatch
