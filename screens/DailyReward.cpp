/*
 * Passes the work to the reward cells: Show has each one refresh its claimed state before the
 * panel pops, and CheckReward asks them in turn until one can be claimed.
 */
#include "screens/DailyReward.h"

#include "core/Effect.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "screens/Upgrade.h"

namespace hatch {

HATCH_REGISTER(DailyReward, [](auto& f) { f("rewards", &DailyReward::rewards); })

void DailyReward::Show() {
  SetEnabled(false);
  for (const Ref<Reward>& cell : rewards)
    if (cell) cell->SetClaimed();
  if (panel) panel->SetLocalPosition(Vec3(0.f));
  Pop([this] { SetEnabled(true); });
}

bool DailyReward::CheckReward() const {
  for (const Ref<Reward>& cell : rewards)
    if (cell && cell->Check()) return true;
  return false;
}

void DailyReward::Close() {
  if (!enabled()) return;
  if (Effect* effect = Effect::active()) effect->Click();
  // Input goes off before the panel shrinks, so a second press stops at the check above.
  SetEnabled(false);
  const Game* game = Game::active();
  if (game && game->upgrade && game->upgrade->dailyReward)
    game->upgrade->dailyReward->Annotation(CheckReward());
  Shrink();
}

}  // namespace hatch
