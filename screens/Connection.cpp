/*
 * Covers the game with a turning spinner and pauses it until hidden. visible_ lets one Pause
 * through per Show and one Unpause per Hide, so repeated calls cannot unbalance them.
 */
#include "screens/Connection.h"

#include "core/Game.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Connection, [](auto& f) { f("loading", &Connection::loading); })

void Connection::Show() {
  if (visible_) return;
  if (canvas) canvas->SetEnabled(true);
  if (raycaster) raycaster->SetEnabled(true);
  visible_ = true;
  if (Game* game = Game::active()) game->Pause();
  if (!loading) return;
  Transform& spinner = loading->transform();
  Tweens::Kill(&spinner);
  spinner.SetLocalRotation(kIdentity);
  // A full turn at linear speed ends where it began, so each restart joins without a jerk.
  Tweens::RotateLocalBy(spinner, Vec3(0.f, 0.f, -360.f), 1.5f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}

void Connection::Hide() {
  if (!visible_) return;
  if (canvas) canvas->SetEnabled(false);
  if (raycaster) raycaster->SetEnabled(false);
  visible_ = false;
  if (Game* game = Game::active()) game->Unpause();
  if (loading) Tweens::Kill(&loading->transform());
}

}  // namespace hatch
