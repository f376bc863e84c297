#pragma once
// How the game reaches the platform's SDKs: advertising mediation, analytics, attribution,
// social, and the ad settings they are set up with.
//
//   Sdk::Current().ads->IsReady(AdFormat::Rewarded, rewardedId)
//   Sdk::Current().analytics->DesignEvent(id, value)
//
// Like Device: a bundle of pointers, never null. Until something installs its own, Current()
// holds the desktop defaults (a SimulatedAdNetwork, one EventLog for the three reporting SDKs
// with no sink, empty settings). The app configures those; tests install their own with
// SdkScope. Main thread only.
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace hatch {

// The desktop implementations, one process-wide set (Sdk::Defaults()).
struct DesktopSdk {
  SimulatedAdNetwork ads;
  EventLog events;
  AdSettings adSettings;
};

struct Sdk {
  AdMediation* ads = nullptr;
  AnalyticsSdk* analytics = nullptr;
  AttributionSdk* attribution = nullptr;
  SocialSdk* social = nullptr;
  const AdSettings* adSettings = nullptr;

  static const Sdk& Current();
  // Installs `sdk`; null members take the desktop default. The objects must outlive it.
  static void SetCurrent(const Sdk& sdk);
  static DesktopSdk& Defaults();
};

// Installs a bundle for its lifetime and restores the previous one after.
class SdkScope {
 public:
  explicit SdkScope(const Sdk& sdk);
  ~SdkScope();
  SdkScope(const SdkScope&) = delete;
  SdkScope& operator=(const SdkScope&) = delete;

 private:
  Sdk previous_;
};

}  // namespace hatch
