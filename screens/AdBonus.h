#pragma once
// `AdBonus`: the popup that wraps every interstitial advertisement in a money bonus, and the
// one road to interstitials. Show runs `onClose` exactly once: at once when no interstitial is
// due, otherwise once the advertisement has closed. A request while the popup is up is
// ignored.
//
//   adBonus->Show("Enemy", [] { Game::active()->Unpause(); }, true);
//
// The advertisement itself, the backdrop fade and the bonus payout join it with the
// advertising network (until then Ad::HasInterstitial is always false).
#include <functional>
#include <string_view>

#include "platform/time/Behaviour.h"
#include "platform/ui/Canvas.h"

namespace hatch {

class AdBonus : public Behaviour {
  HATCH_COMPONENT(AdBonus, Behaviour)

 public:
  Ref<Canvas> canvas;  // on while a request is in progress
  int reward = 0;      // the money bonus the popup pays

  void Show(std::string_view place, std::function<void()> onClose, bool doFade);

  void Awake() override;
};

}  // namespace hatch
