#pragma once
// `SimulatedAdView`: the full-screen placeholder the desktop's simulated ad network shows in
// place of a real advertisement. On a phone the mediation SDK draws its own ads; the desktop
// has nobody to draw them, so the game's UI does, from what SimulatedAdNetwork::showing()
// describes: a title, the placement, a countdown and, once the ad is closable, a close button
// (Close()). Tapping the body is a click on the ad (Click()). With any other network
// installed (Sdk::Current().ads) nothing ever shows.
//
//   {"type": "SimulatedAdView", "fields": {"canvas": "#", "placement": "#Placement:Label", ...}}
#include <optional>

#include "platform/sdk/AdMediation.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

namespace hatch {

class SimulatedAdNetwork;

class SimulatedAdView : public Behaviour {
  HATCH_COMPONENT(SimulatedAdView, Behaviour)

 public:
  Ref<Canvas> canvas;    // on exactly while an ad is up; above every screen and the cover
  Ref<Label> title;      // "Advertisement" and the format
  Ref<Label> placement;  // where the game asked for it
  Ref<Label> countdown;  // the seconds before it can be closed
  Ref<Button> close;     // shown once closable
  Ref<Button> body;      // the ad itself: a tap is a click

  // The simulated network when it is the one installed, else null.
  static SimulatedAdNetwork* network();

  void Awake() override;
  // Follows the network every frame, whatever the game's time scale.
  void Update() override;

 private:
  void Show(bool on);
  int shownSeconds_ = -1;
  std::optional<AdFormat> shownFormat_;  // the title's format while an ad is up  // the countdown's
                                         // last text, to rewrite it only when it changes
};

}  // namespace hatch
