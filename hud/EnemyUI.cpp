/*
 * Ties one icon and arrow to an enemy through two listeners, whose ids are kept for removal.
 * SetEnemy drops the old pair, adds the new one and resets the look. OnChase and OnKill each
 * remove their own listener, so each event is heard once per binding.
 */
#include "hud/EnemyUI.h"

#include "core/Game.h"
#include "creatures/Enemy.h"
#include "hud/Info.h"
#include "hud/Mark.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(EnemyUI, [](auto& f) {
  f("panel", &EnemyUI::panel)("mark", &EnemyUI::mark)("enemy", &EnemyUI::enemy);
})

const Info* EnemyUI::info() const {
  const Game* game = Game::active();
  if (game && game->info) return game->info.get();
  return GetComponentInParent<Info>();
}

void EnemyUI::Unsubscribe() {
  if (Enemy* bound = enemy.get()) {
    bound->onChase.RemoveListener(chaseListener_);
    bound->onKill.RemoveListener(killListener_);
  }
  // Zeroed even if the enemy is already gone, so an old id is never used on the next enemy.
  chaseListener_ = killListener_ = 0;
}

void EnemyUI::SetEnemy(Enemy* next) {
  Unsubscribe();
  enemy = next;
  // Owned by this entry: a destroyed HUD stops listening by itself.
  if (next) {
    chaseListener_ = next->onChase.AddListener([this] { OnChase(); }, this);
    killListener_ = next->onKill.AddListener([this](Character* c) { OnKill(*c); }, this);
  }
  if (mark) mark->Hide();
  // Entries are rebound to new enemies, so the dead colour of the last one must be painted over.
  if (const Info* hud = info(); hud && panel) panel->color = hud->alive;
}

void EnemyUI::Toggle(bool active) {
  if (panel) panel->gameObject().SetActive(active);
}

void EnemyUI::OnChase() {
  Enemy* bound = enemy.get();
  if (!bound) return;
  bound->onChase.RemoveListener(chaseListener_);
  chaseListener_ = 0;
  if (mark) mark->Show(*bound);
}

void EnemyUI::OnKill(Character&) {
  if (Enemy* bound = enemy.get()) bound->onKill.RemoveListener(killListener_);
  killListener_ = 0;
  if (mark) mark->Hide();
  // Without an icon the arrow is still hidden; only the colour and punch are skipped.
  if (!panel) return;
  if (const Info* hud = info()) panel->color = hud->dead;
  Transform& icon = panel->transform();
  Tweens::Kill(&icon, true);
  Tweens::PunchScale(icon, Vec3(0.5f), 0.25f, {.vibrato = 1, .elasticity = 1.f});
}

}  // namespace hatch
