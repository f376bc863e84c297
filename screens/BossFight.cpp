/*
 * Runs the boss fight as a chain of timed steps: Show, taps read in Update, StopTaps, CheckLevels,
 * then Win or Fail. Taps need two gates open: the component enabled by the popup's callback, and
 * canTap set once the camera is ready. The steps after Show look the player and boss up again and
 * stop if either is gone, since time passes between them.
 */
#include "screens/BossFight.h"

#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "hud/Info.h"
#include "hud/View.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"
#include "world/MagnetDetect.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(BossFight, [](auto& f) {
  f("title", &BossFight::title)("timer", &BossFight::timer)("timerImage", &BossFight::timerImage);
})

namespace {

Enemy* Boss() {
  const World* world = Game::ActiveWorld();
  return world ? world->boss() : nullptr;
}

}  // namespace

bool BossFight::showing() const {
  return raycaster ? raycaster->enabled() : shown();
}

void BossFight::Show() {
  if (showing()) return;
  if (Game* game = Game::active(); game && game->info) game->info->ToggleEnemiesPanel(false);
  taps = 0;
  // Cleared before the camera is asked to move, because its callback, or the branch without a
  // view, sets it again.
  canTap = false;
  Player* player = Game::ActivePlayer();
  if (player)
    if (auto* magnet = player->gameObject().GetComponentInChildren<MagnetDetect>(true))
      magnet->Deactivate();
  // Without both fighters the popup shows, but nothing takes taps.
  if (Enemy* boss = Boss(); player && boss) {
    const Vec3 middle = (player->transform().position() + boss->transform().position()) * 0.5f;
    boss->Look(middle, true);
    player->Look(middle, false);
    if (View* view = View::active()) {
      // The framing value grows with the player's creature: a scale of 1.5 passes 7.5, and no
      // creature counts as 1.
      const float scale = player->creature ? player->creature->scale : 1.f;
      view->BossFight(&boss->transform(), 5.f * scale, 0.5f, [this] { canTap = true; });
    } else {
      canTap = true;
    }
  }
  // Keeps Update from reading taps until Pop's callback enables the component.
  SetEnabled(false);
  timerIsStarted = false;
  if (timerImage) {
    Tweens::Kill(timerImage.get());
    timerImage->fillAmount = 1.f;
  }
  if (title) {
    Tweens::Kill(&title->transform());
    title->transform().SetLocalScale(Vec3(1.f));
  }
  Pop([this] {
    SetEnabled(true);
    if (title)
      Tweens::Scale(title->transform(), 1.1f, 0.25f)
          .SetEase(Ease::InOutSine)
          .SetLoops(-1, LoopType::Yoyo);
  });
}

void BossFight::Update() {
  if (!Control::down || !canTap) return;
  Player* player = Game::ActivePlayer();
  Enemy* boss = Boss();
  if (!player || !boss) return;
  if (!timerIsStarted) {
    timerIsStarted = true;
    // With an image the drain is itself the clock, so the bar is empty when the taps stop. Without
    // one a plain delayed call of the same length takes over. The first tap both starts this clock
    // and lands a strike.
    if (timerImage)
      Tweens::Fill(*timerImage, 0.f, timer).SetEase(Ease::Linear).OnComplete([this] {
        StopTaps();
      });
    else
      Invoke("StopTaps", timer, &BossFight::StopTaps);
  }
  // The strike moves the levels at its midpoint.
  player->FastAttack(*boss, 0.75f, 0.1f);
  ++taps;
}

void BossFight::StopTaps() {
  canTap = false;
  Hide();
  Player* player = Game::ActivePlayer();
  Enemy* boss = Boss();
  if (!player || !boss) return;
  player->FastAttack(*boss, 1.f, 1.5f);
  // A strike moves levels only partway through, so comparing at once would miss this one. The
  // delay repeats the 1.5 given to the strike; change the two together.
  Invoke("CheckLevels", 1.5f, &BossFight::CheckLevels);
}

void BossFight::CheckLevels() {
  const Player* player = Game::ActivePlayer();
  const Enemy* boss = Boss();
  if (!player || !boss || !player->level || !boss->level) return;
  if (player->level->value() < boss->level->value())
    Fail();
  else
    Win();
}

void BossFight::Win() {
  Player* player = Game::ActivePlayer();
  Enemy* boss = Boss();
  if (!player || !boss) return;
  player->Eat(*boss);
  player->Win();
  Achievement::AddValue(1, TaskType::Boss);
  if (View* view = View::active()) view->BossDied(0.5f);
  // The count is still intact because only Show resets it; Hide, already run from StopTaps, leaves
  // it alone.
  if (Game* game = Game::active()) game->Win(taps);
}

void BossFight::Fail() {
  Player* player = Game::ActivePlayer();
  Enemy* boss = Boss();
  if (!player || !boss) return;
  boss->Eat(*player);
  if (View* view = View::active()) view->BossWin(0.5f);
}

void BossFight::Hide() {
  if (title) {
    // The pulse loops without end, so it has to be killed here; the reset follows because a kill
    // can leave the title anywhere between 1 and 1.1.
    Tweens::Kill(&title->transform());
    title->transform().SetLocalScale(Vec3(1.f));
  }
  Panel::Hide();
}

}  // namespace hatch
