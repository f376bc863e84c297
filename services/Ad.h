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
//
// On creation the Ad starts the SDK; once it reports initialised, both ad kinds load and
// reload (a failed load after 2, 4, 8, 16, 16... s of game time), the banner is made and
// hidden, and the interstitial timer ticks on game time. Listeners, timers and time-outs
// belong to the Ad: none runs after it is gone.
//
// No caller waits for ever: an interstitial that cannot be shown, fails to display or is not
// closed within kShowTimeout real seconds counts as closed, so `onClose` runs exactly once
// (at once, inside ShowInterstitial, when none is ready). A rewarded ad whose reward has not
// come within kShowTimeout real seconds counts as hidden: it reloads, and a reward arriving
// later pays nothing; nor does one after a failed display. A reward is paid at most once a
// request.
#include <functional>
#include <string>
#include <string_view>

#include "platform/time/Behaviour.h"
#include "platform/tween/Tween.h"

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
  // Real seconds after a show within which the ad must close (rewarded: reward or close).
  static constexpr float kShowTimeout = 60.f;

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
  // Shows an interstitial; `onClose` runs once: when it has closed, or counts as closed.
  void ShowInterstitial(std::string_view place, std::function<void()> onClose);
  void ResetInterstitialTimer() { interstitialTimer = 0.f; }
  bool interstitialActive() const;
  // The interval in force, in seconds of game time.
  float InterstitialInterval() const;
  void UpdateBanner();

  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  void InitializeBannerAds();

  // Empty sdkKey and ids from Sdk::Current().adSettings, then the SDK's start.
  void Awake() override;

 private:
  void OnInitialized();
  void LoadRewarded();
  void LoadInterstitial();
  // The rewarded ad in progress is over: no reward can come from it any more.
  void EndRewarded();
  // The interstitial in progress is over: its close callback runs, once.
  void CloseInterstitial();
  // Rewarded events.
  void OnRewardedLoaded();
  void OnRewardedLoadFailed();
  void OnRewardedDisplayed();
  void OnRewardedDisplayFailed();
  void OnRewardedHidden();
  void OnRewardReceived();
  // Interstitial events.
  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed();
  void OnInterstitialDisplayed();
  void OnInterstitialDisplayFailed();
  void OnInterstitialHidden();

  int initializedListener_ = 0;
  Tween rewardedTimeout_;
  Tween interstitialTimeout_;
  std::function<void()> onReward_;
  std::function<void()> onClose_;
  std::string place_;
  int interstitialRetry_ = 0;
  int rewardedRetry_ = 0;
};

}  // namespace hatch
