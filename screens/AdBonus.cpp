#include "screens/AdBonus.h"

#include "services/Ad.h"

namespace hatch {

HATCH_REGISTER(AdBonus, [](auto& f) { f("canvas", &AdBonus::canvas)("reward", &AdBonus::reward); })

void AdBonus::Awake() {
  if (canvas) canvas->SetEnabled(false);
}

void AdBonus::Show(std::string_view, std::function<void()> onClose, bool) {
  if (canvas && canvas->enabled()) return;
  Ad* ad = Ad::active();
  if (!ad || !ad->HasInterstitial()) {
    if (onClose) onClose();
    return;
  }
  // An interstitial is due: showing it behind the popup lands with the advertising network,
  // which is also the only thing that can make one due.
}

}  // namespace hatch
