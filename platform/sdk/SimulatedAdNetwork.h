#pragma once
// The desktop's ad network: a mediation SDK that fills, fails and hangs as configured, keeps
// its own clock (advanced once a frame, at the frame boundary, on real time) and raises every
// event at that boundary. While an ad is up, showing() describes it so the game's UI can draw
// the full-screen placeholder with its countdown and close button.
//
//   SimulatedAdNetwork ads({.fill = 0.8f, .fail = 0.1f, .hang = 0.02f});
//   ads.Initialize(key);
//   ads.Advance(1.f / 60);               // the frame boundary: due events are raised
//   if (auto* ad = ads.showing(); ad && ad->closable) ads.Close();
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
  // naming the bad key or value (and the keys there are) otherwise.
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
  explicit SimulatedAdNetwork(SimulatedAdConfig config = {}, std::uint64_t seed = 1);

  void Configure(const SimulatedAdConfig& config, std::uint64_t seed);
  const SimulatedAdConfig& config() const { return config_; }

  void Initialize(std::string_view sdkKey) override;
  bool IsInitialized() const override;
  void Load(AdFormat format, std::string_view adUnitId) override;
  bool IsReady(AdFormat format, std::string_view adUnitId) const override;
  void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) override;
  void CreateBanner(std::string_view adUnitId, BannerPosition position, Color background) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  std::string_view MediationName() const override { return "Simulated"; }

  // Moves the network's clock and raises what fell due.
  void Advance(float seconds);
  // The ad on screen, or null.
  const ShownAd* showing() const;
  // The player closes the ad on screen (only once it is closable) or taps it.
  void Close();
  void Click();
  bool bannerShown() const;

 private:
  SimulatedAdConfig config_;
};

}  // namespace hatch
