#pragma once
// The desktop's ad network: a mediation SDK that fills, fails and hangs as configured, keeps
// its own clock (moved by Pump at the frame boundary, on real time) and raises every event
// there, never inside the call that caused it. While an ad is up, showing() describes it so
// the game's UI can draw the full-screen placeholder with its countdown and close button.
//
//   SimulatedAdNetwork ads({.fill = 0.8f, .fail = 0.1f, .hang = 0.02f}, seed);
//   ads.Initialize(key);
//   ads.Pump(1.f / 60);                  // the frame boundary: due events are raised
//   if (auto* ad = ads.showing(); ad && ad->closable) ads.Close();
//
// One seed gives one run: the same calls at the same times draw the same outcomes. A chance
// of 0 or 1 is certain, so a test fixes its schedule by Configure between steps (fill 0 for
// the loads that must fail, then fill 1).
//
// Life of an ad unit: Load → (loadDelay) loaded, or loadFailed when the fill draw misses →
// Show → displayed and revenuePaid, or displayFailed when the fail draw hits → the countdown
// runs → a rewarded ad rewards → Close → hidden. A hanging ad (the hang draw at Show) says
// nothing after displayed: no reward, no hidden, even once closed.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdMediation.h"

namespace hatch {

struct SimulatedAdConfig {
  float fill = 1.f;        // chance a load succeeds
  float fail = 0.f;        // chance a ready ad fails to display
  float hang = 0.f;        // chance a displayed ad never closes (nor rewards)
  float initDelay = 0.5f;  // seconds until initialised
  float loadDelay = 1.f;   // seconds a load takes
  float countdown = 5.f;   // seconds before the close button appears
  double revenue = 0.002;  // US dollars an impression

  // "fill=0.8,fail=0.1,hang=0.02": the named values over the defaults; nullopt and `error`
  // naming the bad key or value (and the keys there are) otherwise. Empty text: the defaults.
  static std::optional<SimulatedAdConfig> Parse(std::string_view text, std::string* error);
};

// The ad on screen.
struct ShownAd {
  AdFormat format = AdFormat::Interstitial;
  AdInfo info;
  float countdown = 0.f;  // seconds left before it can be closed
  bool closable = false;
};

class SimulatedAdNetwork final : public AdMediation {
 public:
  static constexpr std::string_view kNetworkName = "SimulatedNetwork";
  static constexpr int kNoFill = 204;
  static constexpr int kNotReady = -24;
  static constexpr int kNotInitialized = -5;
  static constexpr int kDisplayError = -23;

  explicit SimulatedAdNetwork(SimulatedAdConfig config = {}, std::uint64_t seed = 1);

  // New chances and delays from now on, and a fresh draw sequence from `seed`.
  void Configure(const SimulatedAdConfig& config, std::uint64_t seed);
  const SimulatedAdConfig& config() const { return config_; }

  void Initialize(std::string_view sdkKey) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, std::string_view adUnitId) override;
  bool IsReady(AdFormat format, std::string_view adUnitId) const override;
  void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) override;
  void CreateBanner(std::string_view adUnitId, BannerPosition position, Color background) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  std::string_view MediationName() const override { return "Simulated"; }
  // Moves the network's clock by `seconds`, counts the ad on screen down, then raises every
  // event due by then that was raised before this pump began.
  void Pump(float seconds) override;

  // The ad on screen, or null.
  const ShownAd* showing() const { return showing_ ? &*showing_ : nullptr; }
  // The player closes the ad on screen (only once it is closable) or taps it.
  void Close();
  void Click();
  bool bannerCreated() const { return banner_.created; }
  bool bannerShown() const { return banner_.shown; }

 private:
  enum class UnitState { Idle, Loading, Ready };
  struct Unit {
    AdFormat format;
    std::string id;
    UnitState state = UnitState::Idle;
  };
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> raise;
  };
  struct Banner {
    std::string id;
    bool created = false;
    bool loaded = false;
    bool shown = false;
  };

  Unit& UnitOf(AdFormat format, std::string_view adUnitId);
  const Unit* FindUnit(AdFormat format, std::string_view adUnitId) const;
  void Later(double delay, std::function<void()> raise);
  // Whether a draw in [0, 1) falls under `chance`: 0 never, 1 always.
  bool Draw(float chance);
  AdInfo Info(std::string_view adUnitId, std::string_view placement) const;

  SimulatedAdConfig config_;
  std::uint64_t state_ = 0;
  double now_ = 0;
  bool initialized_ = false;
  std::vector<Unit> units_;
  std::deque<Pending> pending_;  // in due order, then the order raised
  std::uint64_t order_ = 0;
  std::optional<ShownAd> showing_;
  bool hanging_ = false;  // the ad on screen says nothing more
  double closableAt_ = 0;
  Banner banner_;
};

}  // namespace hatch
