/*
 * Sits between the game and the advertising SDK: it loads, shows and times rewarded and
 * interstitial advertisements and keeps the banner hidden. Awake fills in the ids and starts the
 * SDK; OnInitialized then subscribes to the events that drive the rest. A request parks its
 * callback in `onReward_` or `onClose_`, and an event or a time-out takes it out again, so it runs
 * at most once. `place_` is shared by both formats and names the latest request.
 */
#include "services/Ad.h"

// Sections: the stored values; start-up; requests; rewarded events; interstitial events.
#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/math/Numbers.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Sdk.h"
#include "platform/tween/Tweens.h"
#include "services/Analytics.h"

namespace hatch {

HATCH_REGISTER(Ad, [](auto& f) {
  f("sdkKey", &Ad::sdkKey)("rewardedId", &Ad::rewardedId)("interstitialId", &Ad::interstitialId)(
      "bannerId", &Ad::bannerId)("rewardedIdIOS", &Ad::rewardedIdIOS)(
      "interstitialIdIOS", &Ad::interstitialIdIOS)("bannerIdIOS", &Ad::bannerIdIOS)(
      "interstitialWorld", &Ad::interstitialWorld)("interstitialMin", &Ad::interstitialMin)(
      "interstitialDelay", &Ad::interstitialDelay)("interstitialDelta", &Ad::interstitialDelta);
})

namespace {

// Dereferenced without a test, so the SDK object must be in place before the first call.
AdMediation& Mediation() {
  return *Sdk::Current().ads;
}

// Seconds of game time before the next load after `retry` failures in a row.
float Backoff(int retry) {
  // The wait doubles up to a ceiling: 2, 4 and 8 s after one, two and three failures, then 16 s
  // from the fourth on.
  return std::exp2(static_cast<float>(std::min(4, retry)));
}

// An id set on the component wins; the shared settings only fill the gaps.
void Fill(std::string& field, const std::string& setting) {
  if (field.empty()) field = setting;
}

}  // namespace

// ---- The stored values ----

Ad* Ad::active() {
  static Ref<Ad> cached;
  // Searches again whenever the reference is empty, so a new scene's object is found after the old
  // one is gone.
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

// ---- Start-up ----

void Ad::Awake() {
  const AdSettings& settings = *Sdk::Current().adSettings;
  Fill(sdkKey, settings.sdkKey);
  Fill(rewardedId, settings.rewardedId);
  Fill(interstitialId, settings.interstitialId);
  Fill(bannerId, settings.bannerId);
  Fill(rewardedIdIOS, settings.rewardedIdIOS);
  Fill(interstitialIdIOS, settings.interstitialIdIOS);
  Fill(bannerIdIOS, settings.bannerIdIOS);
  AdMediation& ads = Mediation();
  // Subscribed before Initialize, so a ready event raised during that call is not missed.
  initializedListener_ = ads.initialized.AddListener([this] { OnInitialized(); }, this);
  ads.Initialize(sdkKey);
}

void Ad::OnInitialized() {
  // Set up once, however often the SDK says it is ready.
  Mediation().initialized.RemoveListener(initializedListener_);
  InitializeRewardedAds();
  InitializeInterstitialAds();
  InitializeBannerAds();
  // The timer moves in steps of `interstitialDelta`, so an interval is met at the first step that
  // reaches it, not to the exact second. It starts counting only once the SDK is ready.
  InvokeRepeating("InterstitialTimer", interstitialDelta, interstitialDelta,
                  [this] { interstitialTimer += interstitialDelta; });
  UpdateBanner();
}

void Ad::InitializeRewardedAds() {
  AdFormatEvents& events = Mediation().rewarded;
  events.loaded.AddListener([this](const std::string&) { OnRewardedLoaded(); }, this);
  events.loadFailed.AddListener(
      [this](const std::string&, const AdError&) { OnRewardedLoadFailed(); }, this);
  events.displayed.AddListener([this](const AdInfo&) { OnRewardedDisplayed(); }, this);
  events.displayFailed.AddListener(
      [this](const AdInfo&, const AdError&) { OnRewardedDisplayFailed(); }, this);
  // `place_` is read when the event arrives, not when the listener is added, so the report names
  // the request of that moment.
  events.clicked.AddListener([this](const AdInfo&) { Analytics::ClickRewarded(place_); }, this);
  events.revenuePaid.AddListener(
      [this](const AdInfo& info) { Analytics::PaidRewarded(place_, info); }, this);
  events.hidden.AddListener([this](const AdInfo&) { OnRewardedHidden(); }, this);
  events.rewardReceived.AddListener([this](const AdInfo&) { OnRewardReceived(); }, this);
  // Comes last, when the listeners are in place: a failed first load must reach
  // OnRewardedLoadFailed, which schedules the next try.
  LoadRewarded();
}

void Ad::InitializeInterstitialAds() {
  AdFormatEvents& events = Mediation().interstitial;
  events.loaded.AddListener([this](const std::string&) { OnInterstitialLoaded(); }, this);
  events.loadFailed.AddListener(
      [this](const std::string&, const AdError&) { OnInterstitialLoadFailed(); }, this);
  events.displayed.AddListener([this](const AdInfo&) { OnInterstitialDisplayed(); }, this);
  events.displayFailed.AddListener(
      [this](const AdInfo&, const AdError&) { OnInterstitialDisplayFailed(); }, this);
  events.clicked.AddListener([this](const AdInfo&) { Analytics::ClickInterstitial(place_); }, this);
  events.hidden.AddListener([this](const AdInfo&) { OnInterstitialHidden(); }, this);
  events.revenuePaid.AddListener(
      [this](const AdInfo& info) { Analytics::PaidInterstitial(place_, info); }, this);
  LoadInterstitial();
}

void Ad::InitializeBannerAds() {
  AdMediation& ads = Mediation();
  ads.CreateBanner(bannerId, BannerPosition::BottomCenter, Color{0, 0, 0, 1});
  AdFormatEvents& events = ads.banner;
  // Heard and ignored: the banner stays hidden whatever it says; only its revenue counts.
  events.loaded.AddListener([](const std::string&) {}, this);
  events.loadFailed.AddListener([](const std::string&, const AdError&) {}, this);
  events.clicked.AddListener([](const AdInfo&) {}, this);
  events.revenuePaid.AddListener([](const AdInfo& info) { Analytics::PaidBanner(info); }, this);
  events.expanded.AddListener([](const AdInfo&) {}, this);
  events.collapsed.AddListener([](const AdInfo&) {}, this);
}

// Hides the banner whatever the advertising setting is.
void Ad::UpdateBanner() {
  Mediation().HideBanner(bannerId);
}

void Ad::LoadRewarded() {
  Mediation().Load(AdFormat::Rewarded, rewardedId);
}

void Ad::LoadInterstitial() {
  Mediation().Load(AdFormat::Interstitial, interstitialId);
}

// ---- Requests ----

void Ad::ShowRewarded(std::string_view place, std::function<void()> onReward) {
  // Replaces the callback of an earlier request, which then goes unpaid.
  place_ = place;
  onReward_ = std::move(onReward);
  if (!on()) {
    // With advertisements off the reward is granted at once, without a report. The member is
    // emptied before the call, so a reward that makes a new request doesn't have it wiped
    // afterwards.
    if (auto reward = std::exchange(onReward_, {})) reward();
    return;
  }
  Analytics::ReqestRewarded(place_);
  if (RewardedIsReady()) {
    // The earlier request's time-out would otherwise fire during this one and drop its reward.
    rewardedTimeout_.Kill();
    // If no reward or failure arrives in time, the reward is given up and a fresh advertisement is
    // loaded. The clock is started before Show, so an event raised inside Show finds it running.
    rewardedTimeout_ = Tweens::DelayedCall(
                           kShowTimeout,
                           [this] {
                             rewardedTimeout_ = {};  // over: nothing to stop
                             EndRewarded();
                             LoadRewarded();
                           },
                           true)
                           .SetLink(this);
    Mediation().Show(AdFormat::Rewarded, rewardedId, place_);
    return;
  }
  // Dropped, so an event that comes later can't pay for a request that was refused. The caller
  // isn't told; Win asks RewardedIsReady beforehand for that reason.
  onReward_ = {};
  Analytics::FailRewarded(place_, "Ready");
}

bool Ad::RewardedIsReady() const {
  return Mediation().IsReady(AdFormat::Rewarded, rewardedId);
}

bool Ad::interstitialActive() const {
  return Data::world() >= interstitialWorld;
}

// The extra delay fades as worlds pass: full in worlds 0 to 4, half in 5 to 9, none from 10 on.
// With a minimum of 60 and a delay of 40 that makes 100, 80 and 60. Group 0 gets the bare minimum
// throughout.
float Ad::InterstitialInterval() const {
  if (Analytics::group() == 0) return interstitialMin;
  const int stage = Data::world() / 5;
  return interstitialMin + interstitialDelay * Clamp01(1.f - 0.5f * static_cast<float>(stage));
}

// Holds the whole policy: setting, world, elapsed time and readiness. ShowInterstitial repeats
// only the last, so ask here before calling it.
bool Ad::HasInterstitial() const {
  if (!on() || !interstitialActive()) return false;
  if (interstitialTimer < InterstitialInterval()) return false;
  return Mediation().IsReady(AdFormat::Interstitial, interstitialId);
}

// Unlike a reward, `onClose` also runs when the advertisement is not ready, fails to display or
// times out, so the caller can hang the game's next step on it.
void Ad::ShowInterstitial(std::string_view place, std::function<void()> onClose) {
  place_ = place;
  onClose_ = std::move(onClose);
  Analytics::RequestInterstitial(place_);
  if (!Mediation().IsReady(AdFormat::Interstitial, interstitialId)) {
    Analytics::FailInterstitial(place_, "Ready");
    CloseInterstitial();
    return;
  }
  // Restarts at the request, so even a display that fails costs a full interval before the next
  // one.
  interstitialTimer = 0.f;
  interstitialTimeout_.Kill();
  interstitialTimeout_ = Tweens::DelayedCall(
                             kShowTimeout,
                             [this] {
                               // The handle is cleared first because CloseInterstitial kills it,
                               // and this code runs inside that very tween.
                               interstitialTimeout_ = {};
                               LoadInterstitial();
                               CloseInterstitial();
                             },
                             true)
                             .SetLink(this);
  Mediation().Show(AdFormat::Interstitial, interstitialId, place_);
}

// ---- Rewarded events ----

void Ad::EndRewarded() {
  rewardedTimeout_.Kill();
  onReward_ = {};
}

void Ad::OnRewardedLoaded() {
  rewardedRetry_ = 0;
}

// The count goes up before the wait is worked out, so the first failure waits 2 s. Tries go on
// without limit until a load succeeds and resets the count.
void Ad::OnRewardedLoadFailed() {
  Analytics::FailRewarded(place_, "Load");
  ++rewardedRetry_;
  Invoke("LoadRewarded", Backoff(rewardedRetry_), &Ad::LoadRewarded);
}

// Counted when the advertisement appears, whether or not it is watched to the end.
void Ad::OnRewardedDisplayed() {
  Data::Set(keys::RewardedCount, rewardedCount() + 1);
  Analytics::ShowRewarded(place_);
}

// Nothing was watched, so the reward is dropped at once instead of waiting for the time-out.
void Ad::OnRewardedDisplayFailed() {
  Analytics::FailRewarded(place_, "Display");
  EndRewarded();
  LoadRewarded();
}

void Ad::OnRewardedHidden() {
  // A reward may still follow its ad's close; only the time-out gives up on it.
  LoadRewarded();
}

void Ad::OnRewardReceived() {
  Analytics::ReceiveRewarded(place_);
  // A watched rewarded advertisement also restarts the wait for the next interstitial.
  interstitialTimer = 0.f;
  // Emptied as it is taken, so a repeated event for the same advertisement pays nothing more.
  if (auto reward = std::exchange(onReward_, {})) reward();
}

// ---- Interstitial events ----

void Ad::CloseInterstitial() {
  interstitialTimeout_.Kill();
  if (auto close = std::exchange(onClose_, {})) close();
}

void Ad::OnInterstitialLoaded() {
  interstitialRetry_ = 0;
}

// Same doubling wait as for rewarded advertisements, but with its own count, so trouble with one
// format doesn't slow the other.
void Ad::OnInterstitialLoadFailed() {
  Analytics::FailInterstitial(place_, "Load");
  ++interstitialRetry_;
  Invoke("LoadInterstitial", Backoff(interstitialRetry_), &Ad::LoadInterstitial);
}

void Ad::OnInterstitialDisplayed() {
  Data::Set(keys::InterstitialCount, interstitialCount() + 1);
  Analytics::ShowInterstitial(place_);
}

void Ad::OnInterstitialDisplayFailed() {
  Analytics::FailInterstitial(place_, "Display");
  LoadInterstitial();
  CloseInterstitial();
}

// The next load is requested before the callback, so it is under way when the game moves on.
void Ad::OnInterstitialHidden() {
  LoadInterstitial();
  CloseInterstitial();
}

}  // namespace hatch
