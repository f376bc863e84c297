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

// One ad kind as its reports name it.
struct Kind {
  std::string_view name;  // "Rewarded", "Interstitial"
  AdType type;
  // Only read here; the stored count must be raised before the show is reported.
  std::string_view counterKey;
  int counterDefault;
  // Ends in an underscore because the count is appended directly: rewarded_impression_5.
  std::string_view numbered;  // the attribution milestone's name, before the count
  std::string_view always;    // the attribution event of every impression
};

// Values are matched to the fields of Kind by position, so a reordered field must be moved here
// and in kInterstitial too.
constexpr Kind kRewarded{"Rewarded",
                         AdType::RewardedVideo,
                         keys::RewardedCount,
                         keys::kRewardedCountDefault,
                         "rewarded_impression_",
                         "Rewarded_video_impression"};
constexpr Kind kInterstitial{"Interstitial",
                             AdType::Interstitial,
                             keys::InterstitialCount,
                             keys::kInterstitialCountDefault,
                             "interstitial_impression_",
                             "Interstitial_impression"};

// "<step>:<place>" and "<step>:<kind>", the design events every ad report opens with.
void Pair(std::string_view step, std::string_view place, const Kind& kind, float placeValue,
          float kindValue) {
  // An interstitial shown at "Win" in world 0 gives "Ad:Show:Win:World000" here and
  // "Ad:Show:Interstitial:World000" below. A place named like a kind would merge the two.
  Analytics::Event("Ad", fmt::format("{}:{}", step, place), placeValue);
  Analytics::Event("Ad", fmt::format("{}:{}", step, kind.name), kindValue);
}

void Reported(std::string_view step, std::string_view place, const Kind& kind, AdAction action) {
  // Both values are 0: for these steps the number of events carries the information.
  Pair(step, place, kind, 0.f, 0.f);
  Sdk::Current().analytics->AdEvent(action, kind.type, kSdkName, place);
}

// The display counter (already raised) with its milestones as attribution events of their own:
// 1, 2, 5, 10, ...
void Shown(std::string_view place, const Kind& kind) {
  // Read from the store, so a report sent before the counter goes up would carry the previous
  // number and shift the milestones by one display.
  const int n = Data::Get(kind.counterKey, kind.counterDefault);
  const auto value = static_cast<float>(n);
  // The place gets 0 while the kind gets the running total, so only the kind's event shows how
  // many ads have been displayed so far.
  Pair("Show", place, kind, 0.f, value);
  // The count is part of the name, as in "Ad:Rewarded:Count5:World000", so each display number
  // gets an event of its own.
  Analytics::Event("Ad", fmt::format("{}:Count{}", kind.name, n), value);
  Sdk::Current().analytics->AdEvent(AdAction::Show, kind.type, kSdkName, place);
  AttributionSdk& attribution = *Sdk::Current().attribution;
  const EventParams params{{"af_level", Analytics::world()}};
  // Display 3 sends only the general impression event below; display 5 sends the numbered one as
  // well. A count of 0 would also pass, since 0 % 5 is 0.
  if (n == 1 || n == 2 || n % 5 == 0)
    attribution.NamedEvent(fmt::format("{}{}", kind.numbered, n), params);
  attribution.NamedEvent(kind.always, params);
}

void Paid(std::string_view place, const Kind& kind, const AdInfo& adInfo) {
  const auto revenue = static_cast<float>(adInfo.revenue);
  // The same revenue is filed under the place, under the kind and, through AdImpression, under the
  // total, so adding up all three would count it three times.
  Pair("Paid", place, kind, revenue, revenue);
  Analytics::AdImpression(adInfo);
}

}  // namespace

void Analytics::ReqestRewarded(std::string_view place) {
  Reported("Request", place, kRewarded, AdAction::Request);
}

void Analytics::FailRewarded(std::string_view place, std::string_view reason) {
  // The reason becomes part of the step, "Load" giving "FailLoad". The SDK's ad event is
  // FailedShow whatever the reason, so only the design events tell a failed load from a failed
  // display.
  Reported(fmt::format("Fail{}", reason), place, kRewarded, AdAction::FailedShow);
}

void Analytics::ShowRewarded(std::string_view place) {
  Shown(place, kRewarded);
}

void Analytics::ClickRewarded(std::string_view place) {
  Reported("Click", place, kRewarded, AdAction::Clicked);
}

void Analytics::ReceiveRewarded(std::string_view place) {
  Reported("Receive", place, kRewarded, AdAction::RewardReceived);
}

void Analytics::PaidRewarded(std::string_view place, const AdInfo& adInfo) {
  Paid(place, kRewarded, adInfo);
}

void Analytics::RequestInterstitial(std::string_view place) {
  Reported("Request", place, kInterstitial, AdAction::Request);
}

void Analytics::FailInterstitial(std::string_view place, std::string_view reason) {
  Reported(fmt::format("Fail{}", reason), place, kInterstitial, AdAction::FailedShow);
}

void Analytics::ShowInterstitial(std::string_view place) {
  Shown(place, kInterstitial);
}

void Analytics::ClickInterstitial(std::string_view place) {
  Reported("Click", place, kInterstitial, AdAction::Clicked);
}

void Analytics::PaidInterstitial(std::string_view place, const AdInfo& adInfo) {
  Paid(place, kInterstitial, adInfo);
}

void Analytics::PaidBanner(const AdInfo& adInfo) {
  // A banner has no place and no Kind, so it files this one event itself and then joins the path
  // that Paid takes.
  Event("Ad", "Paid:Banner", static_cast<float>(adInfo.revenue));
  AdImpression(adInfo);
}

void Analytics::AdImpression(const AdInfo& adInfo) {
  // Calling this directly reports the total and the attribution revenue but nothing by place or
  // kind; Paid and PaidBanner add those.
  Event("Ad", "Paid:Total", static_cast<float>(adInfo.revenue));
  const Sdk& sdk = Sdk::Current();
  // Attribution gets the revenue as adInfo holds it, without the cast to float, and the placement
  // named in adInfo rather than the `place` handed to Paid.
  sdk.attribution->AdRevenue({.network = adInfo.networkName,
                              .mediation = std::string(sdk.ads->MediationName()),
                              .revenue = adInfo.revenue,
                              .params = {{"adUnit", adInfo.adUnitId},
                                         {"adNetwork", adInfo.networkName},
                                         {"placement", adInfo.placement}}});
}

}  // namespace hatch
