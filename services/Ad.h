#pragma once
// `Ad`: the advertising policy, one per scene. So far no advertising network is connected:
// no interstitial is ever due and no rewarded advertisement is ever loaded, so a request is
// reported and refused (its reward never runs, and callers re-enable their buttons on their
// own timers). With `on` false every reward is granted at once, without an advertisement.
// The mediation, the interstitial timer and the pacing rules join it with the network.
//
//   Ad::active()->ShowRewarded("More", [this] { OnMore(); });
//   if (Ad* ad = Ad::active(); ad && ad->HasInterstitial()) ...
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace hatch {

class Ad : public Component {
  HATCH_COMPONENT(Ad, Component)

 public:
  // The scene's Ad, found on first use and again whenever the cached one is gone.
  static Ad* active();

  bool on = true;                 // advertisements switched on
  float interstitialTimer = 0.f;  // seconds since the last interstitial or reward

  // Requests a rewarded advertisement; `onReward` runs once the player has earned it.
  void ShowRewarded(std::string_view place, std::function<void()> onReward);
  bool RewardedIsReady() const { return false; }
  // Whether an interstitial may be shown now.
  bool HasInterstitial() const { return false; }
  void ResetInterstitialTimer() { interstitialTimer = 0.f; }

 private:
  std::string place_;
  std::function<void()> onReward_;
};

}  // namespace hatch
