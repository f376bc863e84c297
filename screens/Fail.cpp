/*
 * Brings the fail screen up in two steps and routes its two buttons. Show hides the buttons and
 * pops the panel; ShowReward reveals them a second later and turns input on. Both Revive and Retry
 * do nothing while input is off, and both end by hiding the screen.
 */
#include "screens/Fail.h"

#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/View.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"

namespace hatch {

HATCH_REGISTER(Fail,
               [](auto& f) { f("revive", &Fail::revive)("no", &Fail::no)("retry", &Fail::retry); })

void Fail::Awake() {
  Panel::Awake();
  if (revive) revive->onClick.AddListener([this] { Revive(); });
  if (Button* decline = no ? no->gameObject().GetComponent<Button>() : nullptr)
    decline->onClick.AddListener([this] { Retry(); });
}

void Fail::Show() {
  const Player* player = Game::ActivePlayer();
  if (View* view = View::active(); view && player)
    view->SetFactor(0.5f * player->zoomFactor(), 0.5f);
  SetEnabled(false);
  if (retry) retry->SetEnabled(true);
  // The revive button may still be pulsing from the last time; without the kill that endless tween
  // would fight the reset to 0.
  for (Transform* t : {revive ? &revive->transform() : nullptr, panel.get(), no.get()}) {
    if (!t) continue;
    Tweens::Kill(t);
    t->SetLocalScale(Vec3(0.f));
  }
  // Input is not turned on when the pop ends but in ShowReward, one second after it, together with
  // the buttons.
  Pop([this] { Invoke("ShowReward", 1.f, &Fail::ShowReward); });
}

void Fail::ShowReward() {
  if (revive) {
    Transform* button = &revive->transform();
    Tweens::Scale(*button, 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete([button] {
      Tweens::Scale(*button, 1.1f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    });
  }
  if (no) Tweens::Scale(*no, 1.f, 0.25f).SetEase(Ease::OutBack);
  SetEnabled(true);
}

void Fail::Revive() {
  if (!enabled()) return;
  SetEnabled(false);
  if (Effect* effect = Effect::active()) effect->Click();
  if (revive) {
    Tweens::Kill(&revive->transform());
    revive->transform().SetLocalScale(Vec3(1.f));
  }
  OnRevive();
  Tweens::DelayedCall(
      1.f, [this] { SetEnabled(true); }, true)
      .SetLink(this);
}

void Fail::OnRevive() {
  if (Player* player = Game::ActivePlayer()) player->Revive();
  Achievement::AddValue(1, TaskType::Revive);
  Hide();
}

void Fail::Retry() {
  if (!enabled()) return;
  if (Effect* effect = Effect::active()) effect->Click();
  // Hidden before the game is told to retry the world.
  Hide();
  if (Game* game = Game::active()) game->Retry();
}

}  // namespace hatch
