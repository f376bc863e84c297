#pragma once
// `Ad`: the advertising policy, one per scene, on the installed mediation SDK
// (Sdk::Current().ads). Rewarded ads on request, the reward handed back to the caller;
// interstitials only once a game-time interval has passed since the last one, from
// `interstitialWorld` on, the interval by analytics group and world; a banner created and kept
// hidden. Every step is reported to Analytics under the placement of the latest request.
//
//   Ad::active()->ShowRewarded("More", [this] { OnMore(); });
//   if (Ad* ad = Ad::active(); ad && ad->HasInterstitial()) ad->ShowInterstitial("Win", done);
//
// With `on` false every reward is granted at once and no interstitial is offered.
#include <functional>
#include <string>
#include <string_view>

#include "platform/time/Behaviour.h"

namespace hatch {

class Ad : public Behaviour {
  HATCH_COMPONENT(Ad, Behaviour)

 public:
  // The scene's Ad, found on first use and again whenever the cached one is gone.
  static Ad* active();

  // Closing the collection and the achievements screens offers an interstitial.
  static inline bool interstitialOnClose = true;
  // Stored: the master switch ("Ads"), interstitials and rewarded ads displayed ever.
  static bool on();
  static void SetOn(bool value);
  static int interstitialCount();
  static int rewardedCount();

  // Settings (AdSettings) unless the scene gives them.
  std::string sdkKey;
  std::string rewardedId, interstitialId, bannerId;
  std::string rewardedIdIOS, interstitialIdIOS, bannerIdIOS;
  int interstitialWorld = 1;       // first world index with interstitials
  float interstitialMin = 40.f;    // seconds: the base interval
  float interstitialDelay = 20.f;  // seconds added for group 1 early in the game
  float interstitialDelta = 1.f;   // seconds: the timer's period and step
  // Seconds of game time since the last interstitial shown or reward earned (open to tests).
  float interstitialTimer = 0.f;

  // Requests a rewarded ad; `onReward` runs once the player has earned it, never otherwise.
  void ShowRewarded(std::string_view place, std::function<void()> onReward);
  bool RewardedIsReady() const;
  // Whether an interstitial should and can be shown now.
  bool HasInterstitial() const;
  // Shows an interstitial; `onClose` runs once the player has closed it.
  void ShowInterstitial(std::string_view place, std::function<void()> onClose);
  void ResetInterstitialTimer() { interstitialTimer = 0.f; }
  bool interstitialActive() const;
  // The interval in force, in seconds of game time.
  float InterstitialInterval() const;
  void UpdateBanner();

  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  void InitializeBannerAds();

  void Awake() override;

 private:
  std::function<void()> onReward_;
  std::function<void()> onClose_;
  std::string place_;
  int interstitialRetry_ = 0;
  int rewardedRetry_ = 0;
};

}  // namespace hatch
