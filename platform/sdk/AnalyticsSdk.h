#pragma once
// The analytics, attribution and social SDKs as the game reports to them. Calls are
// fire-and-forget: nothing is returned and nothing is inspected.
//
//   Sdk::Current().analytics->DesignEvent("Start:FirstTry:World000", 12.f);
//   Sdk::Current().attribution->NamedEvent("level_completed", {{"af_level", "World003"}});
//
// Implementations: the phone's SDKs; on the desktop and in tests EventLog, which writes each
// report as one row of the save file's `events` table (or a test's list).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hatch {

using EventParams = std::vector<std::pair<std::string, std::string>>;

enum class ProgressionStatus { Start, Fail, Complete };
enum class AdAction { Request, Show, FailedShow, Clicked, RewardReceived };
enum class AdType { RewardedVideo, Interstitial, Banner };

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Initialize() = 0;
  virtual void DesignEvent(std::string_view eventId, float value) = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
  virtual void AdEvent(AdAction action, AdType type, std::string_view sdkName,
                       std::string_view placement) = 0;
  virtual void SetCustomDimension01(std::string_view dimension) = 0;
};

// One impression's revenue as the attribution SDK logs it.
struct AdRevenueReport {
  std::string network;
  std::string mediation;
  double revenue = 0;
  std::string currency = "USD";
  EventParams params;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void StartAdRevenue() = 0;
  virtual void NamedEvent(std::string_view name, const EventParams& params) = 0;
  virtual void AdRevenue(const AdRevenueReport& report) = 0;
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `onDone` runs once initialisation has finished.
  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace hatch
