#include "services/Ad.h"

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/scene/Scene.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(Ad, [](auto& f) {
  f("sdkKey", &Ad::sdkKey)("rewardedId", &Ad::rewardedId)("interstitialId", &Ad::interstitialId)(
      "bannerId", &Ad::bannerId)("rewardedIdIOS", &Ad::rewardedIdIOS)(
      "interstitialIdIOS", &Ad::interstitialIdIOS)("bannerIdIOS", &Ad::bannerIdIOS)(
      "interstitialWorld", &Ad::interstitialWorld)("interstitialMin", &Ad::interstitialMin)(
      "interstitialDelay", &Ad::interstitialDelay)("interstitialDelta", &Ad::interstitialDelta);
})

Ad* Ad::active() {
  static Ref<Ad> cached;
  if (!cached) cached = FindObjectOfType<Ad>(true);
  return cached.get();
}

bool Ad::on() {
  return Data::Get(keys::Ads, keys::kAdsDefault);
}

void Ad::SetOn(bool value) {
  Data::Set(keys::Ads, value);
}

int Ad::interstitialCount() {
  return Data::Get(keys::InterstitialCount, keys::kInterstitialCountDefault);
}

int Ad::rewardedCount() {
  return Data::Get(keys::RewardedCount, keys::kRewardedCountDefault);
}

// Placeholders until the mediation lands: nothing is ever loaded, so a rewarded request is
// reported and refused and no interstitial is due.
void Ad::Awake() {}

void Ad::ShowRewarded(std::string_view place, std::function<void()> onReward) {
  place_ = place;
  onReward_ = std::move(onReward);
  if (!on()) {
    if (auto reward = std::exchange(onReward_, {})) reward();
    return;
  }
  Analytics::ReqestRewarded(place_);
  onReward_ = {};
  Analytics::FailRewarded(place_, "Ready");
}

bool Ad::RewardedIsReady() const {
  return false;
}
bool Ad::HasInterstitial() const {
  return false;
}
void Ad::ShowInterstitial(std::string_view, std::function<void()>) {}
bool Ad::interstitialActive() const {
  return Data::world() >= interstitialWorld;
}
float Ad::InterstitialInterval() const {
  return interstitialMin;
}
void Ad::UpdateBanner() {}
void Ad::InitializeRewardedAds() {}
void Ad::InitializeInterstitialAds() {}
void Ad::InitializeBannerAds() {}

}  // namespace hatch
