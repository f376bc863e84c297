#pragma once
// The advertising mediation SDK as the game sees it: initialise with the SDK key, then per ad
// unit load, ask whether it is ready, show it; a banner is created at a screen position.
// Everything the SDK reports arrives through the events below, on the main thread at a frame
// boundary, never inside the call that caused it: the frame loop calls Pump at each frame's end
// with the frame's real (unscaled) seconds, and Pump raises what the SDK has delivered since.
// AdPump (AdPump.h) installs that call on a loop for whatever Sdk::Current().ads is then; the
// app holds one, and a test holds its own or calls Pump by hand.
//
//   ads.initialized.AddListener([&] { ads.Load(AdFormat::Rewarded, rewardedId); });
//   ads.rewarded.loaded.AddListener([&](const std::string&) { retry = 0; });
//   ads.Initialize(sdkKey);
//
// Implementations: the phone's mediation SDK; on the desktop and in tests SimulatedAdNetwork.
#include <string>
#include <string_view>

#include "platform/math/Types.h"
#include "platform/scene/Event.h"

namespace hatch {

enum class AdFormat { Rewarded, Interstitial, Banner };
enum class BannerPosition { BottomCenter, TopCenter };

// What the SDK says of one impression.
struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars
};

struct AdError {
  int code = 0;
  std::string message;
};

// The events of one ad format. Rewarded ads raise all but expanded/collapsed; interstitials
// all but rewardReceived and expanded/collapsed; banners loaded, loadFailed, clicked,
// revenuePaid, expanded and collapsed.
struct AdFormatEvents {
  Event<const std::string&> loaded;  // the ad unit id
  Event<const std::string&, const AdError&> loadFailed;
  Event<const AdInfo&> displayed;
  Event<const AdInfo&, const AdError&> displayFailed;
  Event<const AdInfo&> clicked;
  Event<const AdInfo&> revenuePaid;
  Event<const AdInfo&> hidden;
  Event<const AdInfo&> rewardReceived;
  Event<const AdInfo&> expanded;
  Event<const AdInfo&> collapsed;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void Initialize(std::string_view sdkKey) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
  virtual bool IsReady(AdFormat format, std::string_view adUnitId) const = 0;
  virtual void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) = 0;
  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position,
                            Color background) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  // The mediation's name as revenue reports give it.
  virtual std::string_view MediationName() const = 0;
  // The frame boundary: `seconds` of real time have passed; raises the events now due.
  virtual void Pump(float seconds) = 0;

  Event<> initialized;
  AdFormatEvents rewarded;
  AdFormatEvents interstitial;
  AdFormatEvents banner;

  AdFormatEvents& events(AdFormat format) {
    switch (format) {
      case AdFormat::Rewarded:
        return rewarded;
      case AdFormat::Interstitial:
        return interstitial;
      case AdFormat::Banner:
        break;
    }
    return banner;
  }
};

}  // namespace hatch
