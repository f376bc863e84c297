/*
 * Runs one interstitial request at a time through a chain of callbacks: Show fades the backdrop
 * in, ShowAd plays the ad, Hide presents the bonus and shrinks the popup, and Finish pays. The
 * enabled canvas marks a request in progress, and `request_` lets a late callback see that its
 * request is over. Steps continue from OnKill rather than completion, so a tween that is cut short
 * still moves the request on.
 */
#include "screens/AdBonus.h"

#include "core/Game.h"
#include "hud/Info.h"
#include "platform/tween/Tweens.h"
#include "screens/Currency.h"
#include "services/Ad.h"

namespace hatch {

HATCH_REGISTER(AdBonus, [](auto& f) {
  f("canvas", &AdBonus::canvas)("back", &AdBonus::back)("popup", &AdBonus::popup)(
      "raycaster", &AdBonus::raycaster)("bonusLabel", &AdBonus::bonusLabel)("reward",
                                                                            &AdBonus::reward);
})

namespace {

constexpr float kFade = 0.25f, kShrink = 0.25f, kPunch = 0.25f;

Currency* Money() {
  const Game* game = Game::active();
  const Info* info = game ? game->info.get() : nullptr;
  return info ? info->money.get() : nullptr;
}

void SetInput(const Ref<GraphicRaycaster>& raycaster, bool on) {
  if (raycaster) raycaster->SetEnabled(on);
}

}  // namespace

void AdBonus::Awake() {
  if (canvas) canvas->SetEnabled(false);
  SetInput(raycaster, false);
  if (back) back->SetAlpha(0.f);
}

void AdBonus::Show(std::string_view place, std::function<void()> onClose, bool doFade) {
  if (busy()) return;
  Ad* ad = Ad::active();
  if (!ad || !ad->HasInterstitial()) {
    if (onClose) onClose();
    return;
  }
  if (canvas) canvas->SetEnabled(true);
  SetInput(raycaster, true);
  onClose_ = std::move(onClose);
  // Must change before the Kill below: if an older fade is still alive, its OnKill then sees
  // another number and does nothing.
  ++request_;
  // Keeps the popup invisible behind the ad until Hide sets its scale to 1.
  if (popup) popup->SetLocalScale(Vec3(0.f));
  std::string placement(place);
  if (!doFade || !back) {
    ShowAd(placement, doFade);
    return;
  }
  Tweens::Kill(back.get());
  // Ended any way (a world load kills every tween), the ad still comes.
  // The popup owns its motion, whoever asked (a player that may be gone by then).
  Tweens::Fade(*back, 1.f, kFade)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(this)
      .OnKill([this, placement, request = request_] {
        if (request == request_ && busy() && !waitingForAd_) ShowAd(placement, true);
      });
}

void AdBonus::ShowAd(const std::string& place, bool doFade) {
  Ad* ad = Ad::active();
  // Due when asked, gone after the fade: nothing to wait for.
  if (!ad || !ad->HasInterstitial()) {
    Hide(doFade);
    return;
  }
  // Set before the call, so that a close reported from inside ShowInterstitial is accepted too.
  waitingForAd_ = true;
  // The ad may outlive this popup, so the callback holds a Ref and checks it instead of capturing
  // `this`.
  const Ref<AdBonus> self(this);
  ad->ShowInterstitial(place, [self, doFade, request = request_] {
    // One close per request, and none for a popup that is gone.
    AdBonus* bonus = self.get();
    if (!bonus || request != bonus->request_ || !bonus->waitingForAd_) return;
    bonus->Hide(doFade);
  });
}

void AdBonus::Hide(bool doFade) {
  waitingForAd_ = false;
  // Freezes the amount, since `reward` may be set for a new world before Finish pays. The label
  // and the payment therefore agree.
  payout_ = reward;
  if (bonusLabel) {
    const Currency* money = Money();
    bonusLabel->text = (money ? money->icon : std::string("<sprite=0>")) + std::to_string(payout_);
  }
  if (popup) popup->SetLocalScale(Vec3(1.f));
  const std::uint32_t request = request_;
  auto shrink = [this, request](float punchDelay, float shrinkDelay) {
    if (bonusLabel) {
      Transform& label = bonusLabel->transform();
      Tweens::Kill(&label, true);
      Tweens::PunchScale(label, Vec3(0.25f), kPunch, {.vibrato = 1, .elasticity = 1.f})
          .SetDelay(punchDelay)
          .SetUpdate(true)
          .SetLink(this);
    }
    if (!popup) {
      Finish();
      return;
    }
    Tweens::Kill(popup.get());
    Tweens::Scale(*popup, 0.f, kShrink)
        .SetEase(Ease::InBack)
        .SetDelay(shrinkDelay)
        .SetUpdate(true)
        .SetLink(this)
        .OnKill([this, request] {
          if (request == request_ && busy()) Finish();
        });
  };
  if (!doFade) {
    // The world load goes on behind the popup.
    RunOnClose();
    if (back) back->SetAlpha(0.f);
    // The popup is gone after 1.25 + 0.25 = 1.5 s. On the faded path it takes 0.25 s of fade, 0.75
    // s of delay and 0.25 s of shrink, 1.25 s in all.
    shrink(0.5f, 1.25f);
    return;
  }
  if (!back) {
    shrink(0.f, 0.75f);
    return;
  }
  Tweens::Kill(back.get());
  Tweens::Fade(*back, 0.f, kFade)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(this)
      .OnKill([this, request, shrink] {
        if (request == request_ && busy()) shrink(0.f, 0.75f);
      });
}

void AdBonus::Finish() {
  // The canvas goes off before the continuation runs, so busy() is already false and the
  // continuation may call Show again.
  if (canvas) canvas->SetEnabled(false);
  SetInput(raycaster, false);
  if (Currency* money = Money()) money->Add(payout_);
  RunOnClose();
}

void AdBonus::RunOnClose() {
  // Moved out before the call, because the continuation may store a new `onClose_` through Show,
  // which clearing afterwards would lose.
  std::function<void()> call = std::move(onClose_);
  onClose_ = nullptr;
  if (call) call();
}

}  // namespace hatch
