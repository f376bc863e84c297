#pragma once
// `AdBonus`: the popup that wraps every interstitial advertisement in a money bonus, and the
// one road to interstitials. Show runs `onClose` exactly once: at once when no interstitial is
// due; otherwise after the advertisement has closed (doFade false: the world load goes on
// behind the bonus popup, which shrinks away and pays 1.5 s later) or after the bonus popup
// has closed (doFade true: the backdrop fades in before the ad and out after it). A request
// while the popup is busy is ignored, continuation included.
//
//   adBonus->Show("Enemy", [] { Game::active()->Unpause(); }, true);
//
// It never hangs on the network: an interstitial no longer due once the backdrop is up counts
// as closed, and so does one that fails to display or never closes (the advertising policy
// reports those as closed). The popup's motion runs in real time, whatever the game speed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace hatch {

class AdBonus : public Behaviour {
  HATCH_COMPONENT(AdBonus, Behaviour)

 public:
  Ref<Canvas> canvas;               // on exactly while a request is in progress
  Ref<Image> back;                  // the full-screen backdrop, faded in and out
  Ref<Transform> popup;             // the bonus popup
  Ref<GraphicRaycaster> raycaster;  // blocks taps while on
  Ref<Label> bonusLabel;            // money icon and bonus
  int reward = 0;                   // the money bonus; the game sets it for every world

  void Show(std::string_view place, std::function<void()> onClose, bool doFade);
  bool busy() const { return canvas && canvas->enabled(); }

  void Awake() override;

 private:
  // The backdrop is up (or need not be): the interstitial, or its close at once when it is
  // no longer due.
  void ShowAd(const std::string& place, bool doFade);
  // After the interstitial: the bonus popup, then Finish.
  void Hide(bool doFade);
  // Popup gone: canvas and input off, the bonus paid, the continuation (doFade true) run.
  void Finish();
  void RunOnClose();

  std::function<void()> onClose_;
  std::uint32_t request_ = 0;  // counts accepted requests; stale callbacks see another
  bool waitingForAd_ = false;
  int payout_ = 0;  // what the label shows, paid at the end
};

}  // namespace hatch
