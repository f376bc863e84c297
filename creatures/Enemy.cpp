/*
 * Runs one enemy from spawn to death. Initialize sets its speed range, entry point and badge
 * listeners and leaves it inactive; Chase later places it around the player, copies the player's
 * strength and starts the repeating speed step. From then on Update points it at the player every
 * frame, and the two TryAttack overloads refuse certain bites before the base class handles the
 * rest. The player is looked up again at each use, so most steps do nothing when there is none.
 */
#include "creatures/Enemy.h"

#include <algorithm>

#include "core/Data.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "creatures/Chest.h"
#include "creatures/Creature.h"
#include "creatures/Player.h"
#include "hud/Level.h"
#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnerScope.h"
#include "platform/scene/Transform.h"
#include "screens/BossFight.h"
#include "world/Treasure.h"

namespace hatch {

HATCH_REGISTER(Enemy, [](auto& f) {
  f("isBoss", &Enemy::isBoss)("speedUp", &Enemy::speedUp)("speedUpTime", &Enemy::speedUpTime);
})

void Enemy::Initialize(const Creature& creatureTemplate, const Spawn& spawn) {
  OwnerScope scope(this);  // the world builds enemies inside the player's callbacks
  Character::Initialize(creatureTemplate);
  // Later members of a wave start slower and have a lower ceiling.
  const float a = 2.f * speedUp * static_cast<float>(spawn.index);
  // With speedUp 0.1 and index 2, a is 0.4: a base factor of 1 becomes 0.6 and the ceiling falls
  // from 1.5 to 1.1. The floors keep a late member moving and its ceiling at 1 or above.
  speedFactor = std::max(speedFactor - a, 0.1f);
  maxSpeedFactor = std::max(1.5f - a, 1.f);
  startFactor = speedFactor;
  isBoss = spawn.isBoss;
  if (isBoss) {
    creature->scaleMin *= 1.5f;
    creature->scaleMax *= 1.5f;
    if (level)
      level->transform().SetLocalPosition(level->transform().localPosition() + Vec3(0.f, 0.f, 1.f));
  }
  wave = spawn.wave;
  startLevel = spawn.startLevel;
  range = spawn.range;
  angle = spawn.angle;
  // Drops listeners from an earlier Initialize, so a second call can't leave one badge with two of
  // them.
  Unsubscribe();
  if (level)
    ownColorListener_ = level->onChange.AddListener([this](int d) { UpdateColor(d); }, this);
  if (Player* player = Game::ActivePlayer(); player && player->level) {
    playerLevel_ = player->level;
    playerColorListener_ =
        playerLevel_->onChange.AddListener([this](int d) { UpdateColor(d); }, this);
  }
  creature->StartEvolve(Data::world() % 3, spawn.evolve);
  if (level) level->Set(startLevel);
  gameObject().SetActive(false);
  if (Effect* effect = Effect::active()) effect->SetGlow(creature->models, true);
}

void Enemy::UpdateColor(int) {
  const Player* player = Game::ActivePlayer();
  if (!level || !player || !player->level) return;
  level->SetColor(player->level->value() >= level->value());
}

void Enemy::Chase() {
  Player* player = Game::ActivePlayer();
  if (!player || !creature) return;
  OwnerScope scope(this);
  if (isBoss && level) level->Flip(0.f, false);
  speedFactor = startFactor;
  // Integer arithmetic rounds down: player damage 5 gives 3, and 1 would give 0 without the floor.
  damage = std::max(1, player->damage * 3 / 4);
  food = player->food;
  const float legHeight = !creature->chests.empty() && creature->chests.front()
                              ? creature->chests.front()->legHeight
                              : 0.f;
  const Vec3 offset(range, creature->scale * legHeight, 0.f);
  // The offset starts along world x and turns about the vertical axis, so angle changes the
  // bearing but not the height.
  transform().SetPosition(player->transform().position() +
                          AngleAxis(angle, Vec3(0.f, 1.f, 0.f)) * offset);
  transform().SetLocalEulerAngles(Vec3(0.f));
  gameObject().SetActive(true);
  onChase.Invoke();
  ActivateSpeedUp(true);
  Toggle(true);
}

void Enemy::ActivateSpeedUp(bool active) {
  CancelInvoke("SpeedUp");
  if (active) InvokeRepeating("SpeedUp", speedUpTime, speedUpTime, &Enemy::SpeedUp);
}

void Enemy::SpeedUp() {
  if (speedFactor < maxSpeedFactor)
    speedFactor += speedUp;
  else
    CancelInvoke("SpeedUp");
}

void Enemy::Unsubscribe() {
  if (level && ownColorListener_) level->onChange.RemoveListener(ownColorListener_);
  // Uses the remembered badge, because the active player may have changed since the listener was
  // added.
  if (playerLevel_ && playerColorListener_)
    playerLevel_->onChange.RemoveListener(playerColorListener_);
  ownColorListener_ = playerColorListener_ = 0;
  playerLevel_ = nullptr;
}

void Enemy::Kill() {
  Unsubscribe();
  CancelInvoke("SpeedUp");
  Character::Kill();
}

bool Enemy::TryAttack(Character& other) {
  if (isBoss) {
    // The boss never bites: touching the player starts the tap fight instead.
    if (other.isPlayer())
      if (Game* game = Game::active(); game && game->bossFight) game->bossFight->Show();
    return false;
  }
  // On a tie the badge is green, and the enemy leaves the player alone.
  if (other.isPlayer() && other.level && level && other.level->value() == level->value())
    return false;
  return Character::TryAttack(other);
}

bool Enemy::TryAttack(Entity& entity) {
  if (dynamic_cast<const Treasure*>(&entity)) return false;
  return Character::TryAttack(entity);
}

void Enemy::Update() {
  direction = Vec3(0.f);
  if (const Player* player = Game::ActivePlayer(); player && !isAttacking) {
    const Vec3 toPlayer = player->transform().position() - transform().position();
    const float distance = glm::length(toPlayer);
    // Within this tiny distance the direction stays zero, which avoids dividing by zero.
    if (distance >= 1e-5f) direction = toPlayer / distance;
    direction.y = 0.f;
  }
  Rotate();
}

}  // namespace hatch
