#pragma once
// `Enemy`: the computer-controlled character. The world builds every enemy of its three waves
// at once, hidden and frozen; when its wave starts an enemy enters on a ring around the player
// (`Chase`) and runs straight at it, faster by `speedUp` every `speedUpTime` seconds up to its
// ceiling. Later members of a wave start slower and stop lower. Its badge is green while the
// player may eat it, red while it is dangerous. The last wave's single enemy is the boss:
// half as big again, it never bites, and touching the player opens the boss fight.
//
//   Enemy* enemy = Instantiate(*world->enemyTemplate, &world->transform());
//   enemy->Initialize(kind, {.wave = 0, .evolve = 1, .startLevel = 6, .range = 18.f});
//   enemy->Chase();  // placed around the player, active, speeding up
#include "creatures/Character.h"

namespace hatch {

class Enemy : public Character {
  HATCH_COMPONENT(Enemy, Character)

 public:
  int wave = 0;       // the wave it belongs to
  float range = 0.f;  // distance from the player at which it enters
  float angle = 0.f;  // bearing in degrees around the player at which it enters
  bool isBoss = false;
  float speedUp = 1.f;       // speed factor step
  float speedUpTime = 30.f;  // seconds between steps
  Event<> onChase;           // entered play
  float maxSpeedFactor = 1.5f;
  float startFactor = 1.f;

  // Where and how an enemy enters its wave; `index` is its place within the wave and
  // `evolve` the evolution steps its body takes beyond the stage's start.
  struct Spawn {
    int wave = 0;
    int evolve = 0;
    int startLevel = 1;
    float range = 0.f;
    float angle = 0.f;
    bool isBoss = false;
    int index = 0;
  };
  void Initialize(const Creature& creatureTemplate, const Spawn& spawn);
  using Character::Initialize;
  // Green when the player's level is at least this enemy's, red otherwise.
  void UpdateColor(int delta);
  // Enters play on the ring around the player, with the player's strength.
  void Chase();
  // Stops the speed steps and, when `active`, starts them again `speedUpTime` from now.
  void ActivateSpeedUp(bool active);
  void SpeedUp();
  void Kill() override;
  bool TryAttack(Character& other) override;
  bool TryAttack(Entity& entity) override;
  void Update() override;

 private:
  void Unsubscribe();

  Ref<Level> playerLevel_;  // the badge UpdateColor listens to besides its own
  int ownColorListener_ = 0;
  int playerColorListener_ = 0;
};

}  // namespace hatch
