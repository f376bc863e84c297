/*
 * Carries the player from egg to death or victory. Initialize deactivates the player's object and
 * puts an egg in the world, Play fixes the upgraded stats and starts the hatch, and the egg's
 * break event brings out the creature. Enemies and stick follow through a callback given to the
 * camera move. `canActivate` gates each activation: Initialize and Revive set it, Kill and Win
 * clear it.
 */
#include "creatures/Player.h"

#include "core/Game.h"
#include "core/Pool.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "hud/Control.h"
#include "hud/Info.h"
#include "hud/View.h"
#include "platform/math/Numbers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/OwnerScope.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"
#include "screens/AdBonus.h"
#include "screens/Upgrade.h"
#include "services/Analytics.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Player, [](auto& f) {
  f("evolveEffect", &Player::evolveEffect)("currencyDelta", &Player::currencyDelta)(
      "eggTemplate", &Player::eggTemplate)("viewTarget", &Player::viewTarget)(
      "zoomFactorMin", &Player::zoomFactorMin)("zoomFactorMax", &Player::zoomFactorMax);
})

namespace {

// A track that is not there leaves `fallback`, the template's own value.
int TrackValue(UpgradeType type, int fallback) {
  const UpgradeButton* track = Upgrade::Active(type);
  return track ? track->value() : fallback;
}

int TrackTotal(UpgradeType type, int fallback) {
  const UpgradeButton* track = Upgrade::Active(type);
  return track ? track->total() : fallback;
}

}  // namespace

float Player::zoomFactor() const {
  // With the default range, progress 0.5 gives 0.8 + 0.8 * 0.5 = 1.2; the clamp keeps progress
  // beyond 0 to 1 inside the range.
  return zoomFactorMin + (zoomFactorMax - zoomFactorMin) * Clamp01(progress);
}

World* Player::world() {
  return Game::ActiveWorld();
}

Info* Player::info() {
  Game* game = Game::active();
  return game ? game->info.get() : nullptr;
}

// ---- the egg ----------------------------------------------------------------------

void Player::Initialize(const Creature& creatureTemplate) {
  Character::Initialize(creatureTemplate);
  if (level) level->Hide();
  gameObject().SetActive(false);
  if (Info* hud = info()) hud->ToggleEnemiesPanel(false);
  AddEgg();
  if (level) level->onChange.AddListener([this](int delta) { OnLevelChange(delta); });
  if (World* w = world()) w->AutoLevel();
  if (View* view = View::active()) {
    view->SetTarget(viewTarget.get());
    view->LookForward(0.5f);
    // Close in on the egg at 0.4 of the playing distance: 0.8 becomes 0.32 at zero progress with
    // the defaults.
    view->SetFactor(zoomFactor() * 0.4f, 0.5f);
  }
  canActivate = true;
}

void Player::AddEgg() {
  if (!eggTemplate) return;
  World* w = world();
  // The egg hangs from the world, not from the player, whose own object stays inactive until
  // Hatch.
  Transform* parent = w ? &w->transform() : nullptr;
  Pool* pool = Pool::active();
  egg = pool ? pool->Get(eggTemplate.get(), parent) : Instantiate(*eggTemplate, parent);
  egg->Show(true);
  egg->SetDamage(TrackValue(UpgradeType::Damage, damage));
  egg->SetFood(TrackValue(UpgradeType::Food, food));
  egg->PunchScale();
  egg->transform().SetLocalPosition(Vec3(0.f));
  // The listener's number is kept so OnEggBreak can remove it; a pooled egg may serve again and
  // must not call back for an old hatch.
  breakListener_ = egg->onBreak.AddListener([this] { OnEggBreak(); }, this);
}

void Player::SetEgg(int value, UpgradeType type) {
  if (!egg) return;
  switch (type) {
    case UpgradeType::Damage:
      egg->SetDamage(value);
      break;
    // The egg is given no level figure, so this purchase shows only as a punch.
    case UpgradeType::Level:
      egg->PunchScale();
      break;
    case UpgradeType::Food:
      egg->SetFood(value);
      break;
  }
}

// ---- hatching ---------------------------------------------------------------------

void Player::Play() {
  damage = TrackTotal(UpgradeType::Damage, damage);
  // Must be settled before Hatch, because OnEggBreak passes `startLevel` on to the level.
  startLevel = TrackTotal(UpgradeType::Level, startLevel);
  food = TrackTotal(UpgradeType::Food, food);
  Hatch();
}

void Player::Hatch() {
  gameObject().SetActive(true);
  // While the egg opens, the body is kinematic, so physics forces don't move it, and the creature
  // stays hidden; OnEggBreak undoes both.
  if (body) body->isKinematic = true;
  if (creature) creature->gameObject().SetActive(false);
  if (egg) egg->Hatch();
}

void Player::OnEggBreak() {
  OwnerScope scope(this);  // what the hatch starts is the player's, not the egg's
  if (egg) egg->onBreak.RemoveListener(breakListener_);
  breakListener_ = 0;
  if (level) level->Show();
  if (body) body->isKinematic = false;
  if (creature) {
    creature->gameObject().SetActive(true);
    creature->StartEvolve(creature->stage(), 0);
    creature->transform().SetLocalScale(Vec3(0.1f));
  }
  if (level) level->Set(startLevel);
  // Kept as a callback so that play waits for the camera move; without a view it runs at once and
  // play still starts.
  auto startPlay = [this] {
    if (World* w = world()) w->AddEnemies();
    if (Info* hud = info()) hud->ToggleEnemiesPanel(true);
    Toggle(true);
  };
  if (View* view = View::active())
    view->SetFactor(zoomFactor(), 1.f, startPlay);
  else
    startPlay();
}

// ---- playing ----------------------------------------------------------------------

void Player::SetProgress(float value) {
  Character::SetProgress(value);
  // Progress set while the player is frozen leaves the camera alone; OnEggBreak and Revive set the
  // distance themselves.
  if (!enabled()) return;
  if (View* view = View::active()) view->SetFactor(zoomFactor(), 0.5f);
}

void Player::Toggle(bool active) {
  // Only switching on is gated; switching off goes through whatever `canActivate` says.
  if (active && !canActivate) return;
  Character::Toggle(active);
  Control* stick = Control::active();
  // Asks for the state that Character::Toggle left rather than trusting `active`, so the stick
  // matches what really happened.
  if (enabled()) {
    if (stick) stick->ShowStick(0.5f);
    return;
  }
  // Slides the camera target from its lead back to its parent's origin.
  if (viewTarget) {
    Tweens::Kill(viewTarget.get());
    Tweens::MoveLocal(*viewTarget, Vec3(0.f), 0.5f);
  }
  if (stick) stick->HideStick(0.5f);
}

void Player::Update() {
  // The stick's x and y become x and z on the ground, set before the base update so it can use
  // this frame's input.
  direction = Vec3(Control::direction.x, 0.f, Control::direction.y);
  Character::Update();
  if (viewTarget)
    viewTarget->SetPosition(transform().position() + (body ? body->velocity() : Vec3(0.f)) * 0.3f);
}

void Player::OnLevelChange(int) {
  if (level) Achievement::AddValue(level->value(), TaskType::Maxlevel);
}

void Player::OnEvolve() {
  if (creature) Analytics::Evolve(creature->index);
  if (evolveEffect) evolveEffect->Play();
}

// ---- eating and fighting ----------------------------------------------------------

void Player::Eat(Character& other) {
  Character::Eat(other);
  // The base class has already handled the meal; for a boss only the pause and bonus screen are
  // left out.
  if (const auto* enemy = dynamic_cast<const Enemy*>(&other); enemy && enemy->isBoss) return;
  // After a whole second of the swallow, whatever the game speed.
  Tweens::DelayedCall(
      1.f,
      [] {
        // The game is looked up again here and in `resume`, since either callback may run after
        // the one that was active has gone.
        Game* game = Game::active();
        if (!game) return;
        // Each pause needs its `resume`: the bonus screen receives it as a callback, and without
        // that screen it runs right away.
        game->Pause();
        auto resume = [] {
          if (Game* current = Game::active()) current->Unpause();
        };
        if (game->adBonus)
          game->adBonus->Show("Enemy", resume, true);
        else
          resume();
      },
      true)
      .SetLink(this);
}

bool Player::TryAttack(Character& other) {
  // Touching a boss starts the boss fight and reports no attack, so the ordinary attack in the
  // base class is skipped.
  if (const auto* enemy = dynamic_cast<const Enemy*>(&other); enemy && enemy->isBoss) {
    if (Game* game = Game::active()) game->BossFight();
    return false;
  }
  return Character::TryAttack(other);
}

// ---- death and revival ------------------------------------------------------------

void Player::Kill() {
  Character::Kill();
  if (World* w = world()) w->Toggle(false);
  if (Info* hud = info()) hud->ToggleEnemiesPanel(false);
  if (Game* game = Game::active()) game->Fail();
  // From here Toggle(true) does nothing until Revive or Initialize, so a camera callback still
  // pending cannot wake a dead player.
  canActivate = false;
}

void Player::Revive() {
  alive = true;
  // Must be true before the tween below completes, or its Toggle(true) would be refused.
  canActivate = true;
  gameObject().SetActive(true);
  transform().SetLocalEulerAngles(Vec3(0.f));
  if (body) body->detectCollisions = true;
  if (level && level->deltaLabel) level->deltaLabel->Hide();
  if (World* w = world()) {
    w->ResetEnemies();
    // The world is held off while the player returns: 0.5 s of scaling, then control, then 1 s
    // more before the world is switched on, about 1.5 s in all.
    w->Toggle(false);
  }
  if (View* view = View::active()) {
    view->LookForward(0.5f);
    view->SetFactor(zoomFactor(), 1.f);
  }
  Tweens::Scale(transform(), 1.f, 0.5f).SetEase(Ease::OutSine).OnComplete([this] {
    if (Info* hud = info()) hud->ToggleEnemiesPanel(true);
    Toggle(true);
    Tweens::DelayedCall(
        1.f,
        [] {
          if (World* w = world()) w->Toggle(true);
        },
        true)
        .SetLink(this);
  });
}

void Player::Win() {
  canActivate = false;
}

void Player::Destroy() {
  Character::Destroy();
  // The egg is not a child of the player, so it has to be destroyed separately. The qualified name
  // is needed because this method hides the free function.
  if (egg) ::hatch::Destroy(&egg->gameObject());
}

}  // namespace hatch
