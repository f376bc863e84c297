// The advertising reports of the analytics hub: design events under "Ad", the analytics SDK's
// ad event, and the attribution impressions and revenue.
#include <fmt/format.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/sdk/Sdk.h"
#include "services/Analytics.h"

namespace hatch {
namespace {

constexpr std::string_view kSdkName = "Ad";

void AdEvent(AdAction action, AdType type, std::string_view place) {
  Sdk::Current().analytics->AdEvent(action, type, kSdkName, place);
}

// The display counter's milestones go to attribution as their own events: 1, 2, 5, 10, ...
void Impression(std::string_view numbered, std::string_view always, int n) {
  AttributionSdk& attribution = *Sdk::Current().attribution;
  const EventParams params{{"af_level", Analytics::world()}};
  if (n == 1 || n == 2 || n % 5 == 0)
    attribution.NamedEvent(fmt::format("{}{}", numbered, n), params);
  attribution.NamedEvent(always, params);
}

}  // namespace

void Analytics::ReqestRewarded(std::string_view place) {
  Event("Ad", fmt::format("Request:{}", place), 0.f);
  Event("Ad", "Request:Rewarded", 0.f);
  AdEvent(AdAction::Request, AdType::RewardedVideo, place);
}

void Analytics::FailRewarded(std::string_view place, std::string_view reason) {
  Event("Ad", fmt::format("Fail{}:{}", reason, place), 0.f);
  Event("Ad", fmt::format("Fail{}:Rewarded", reason), 0.f);
  AdEvent(AdAction::FailedShow, AdType::RewardedVideo, place);
}

void Analytics::ShowRewarded(std::string_view place) {
  const int n = Data::Get(keys::RewardedCount, keys::kRewardedCountDefault);
  Event("Ad", fmt::format("Show:{}", place), 0.f);
  Event("Ad", "Show:Rewarded", static_cast<float>(n));
  Event("Ad", fmt::format("Rewarded:Count{}", n), static_cast<float>(n));
  AdEvent(AdAction::Show, AdType::RewardedVideo, place);
  Impression("rewarded_impression_", "Rewarded_video_impression", n);
}

void Analytics::ClickRewarded(std::string_view place) {
  Event("Ad", fmt::format("Click:{}", place), 0.f);
  Event("Ad", "Click:Rewarded", 0.f);
  AdEvent(AdAction::Clicked, AdType::RewardedVideo, place);
}

void Analytics::ReceiveRewarded(std::string_view place) {
  Event("Ad", fmt::format("Receive:{}", place), 0.f);
  Event("Ad", "Receive:Rewarded", 0.f);
  AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, place);
}

void Analytics::PaidRewarded(std::string_view place, const AdInfo& adInfo) {
  const auto revenue = static_cast<float>(adInfo.revenue);
  Event("Ad", fmt::format("Paid:{}", place), revenue);
  Event("Ad", "Paid:Rewarded", revenue);
  AdImpression(adInfo);
}

void Analytics::RequestInterstitial(std::string_view place) {
  Event("Ad", fmt::format("Request:{}", place), 0.f);
  Event("Ad", "Request:Interstitial", 0.f);
  AdEvent(AdAction::Request, AdType::Interstitial, place);
}

void Analytics::FailInterstitial(std::string_view place, std::string_view reason) {
  Event("Ad", fmt::format("Fail{}:{}", reason, place), 0.f);
  Event("Ad", fmt::format("Fail{}:Interstitial", reason), 0.f);
  AdEvent(AdAction::FailedShow, AdType::Interstitial, place);
}

void Analytics::ShowInterstitial(std::string_view place) {
  const int n = Data::Get(keys::InterstitialCount, keys::kInterstitialCountDefault);
  Event("Ad", fmt::format("Show:{}", place), 0.f);
  Event("Ad", "Show:Interstitial", static_cast<float>(n));
  Event("Ad", fmt::format("Interstitial:Count{}", n), static_cast<float>(n));
  AdEvent(AdAction::Show, AdType::Interstitial, place);
  Impression("interstitial_impression_", "Interstitial_impression", n);
}

void Analytics::ClickInterstitial(std::string_view place) {
  Event("Ad", fmt::format("Click:{}", place), 0.f);
  Event("Ad", "Click:Interstitial", 0.f);
  AdEvent(AdAction::Clicked, AdType::Interstitial, place);
}

void Analytics::PaidInterstitial(std::string_view place, const AdInfo& adInfo) {
  const auto revenue = static_cast<float>(adInfo.revenue);
  Event("Ad", fmt::format("Paid:{}", place), revenue);
  Event("Ad", "Paid:Interstitial", revenue);
  AdImpression(adInfo);
}

void Analytics::PaidBanner(const AdInfo& adInfo) {
  Event("Ad", "Paid:Banner", static_cast<float>(adInfo.revenue));
  AdImpression(adInfo);
}

void Analytics::AdImpression(const AdInfo& adInfo) {
  Event("Ad", "Paid:Total", static_cast<float>(adInfo.revenue));
  const Sdk& sdk = Sdk::Current();
  sdk.attribution->AdRevenue({.network = adInfo.networkName,
                              .mediation = std::string(sdk.ads->MediationName()),
                              .revenue = adInfo.revenue,
                              .params = {{"adUnit", adInfo.adUnitId},
                                         {"adNetwork", adInfo.networkName},
                                         {"placement", adInfo.placement}}});
}

}  // namespace hatch
