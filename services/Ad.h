#pragma once
// `Ad`: the advertising policy, one per scene. What exists so far is the question the ad
// bonus asks before every world and after every enemy eaten: is an interstitial due? The
// mediation, the timer and the pacing rules join it with the advertising network.
//
//   if (Ad* ad = Ad::active(); ad && ad->HasInterstitial()) ...
#include "platform/scene/Component.h"

namespace hatch {

class Ad : public Component {
  HATCH_COMPONENT(Ad, Component)

 public:
  // The scene's Ad, found on first use and again whenever the cached one is gone.
  static Ad* active();

  // Whether an interstitial may be shown now. No advertising network is connected yet, so
  // none ever is: callers take their "no interstitial" road.
  bool HasInterstitial() const { return false; }
};

}  // namespace hatch
