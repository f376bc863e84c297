#pragma once
// `Player`: the character the touch stick steers. It waits in its egg while the upgrade screen
// is up, takes its strength from the three upgrade tracks when play starts, hatches, grows the
// organs of the stages already won, and plays until it is eaten (fail screen, maybe a revive)
// or touches the boss (boss fight). It drives the camera: a target led 0.3 s ahead of the
// body, and a distance that widens as the creature grows.
//
//   Player* player = Instantiate(*playerTemplate);
//   player->Initialize(*creatureTemplate);  // in its egg, frozen, camera close
//   player->Play();                         // upgrades applied, the egg hatches
//
// Sections of Player.cpp: the egg · hatching · playing · eating and fighting · death and
// revival.
#include "creatures/Character.h"
#include "creatures/Egg.h"
#include "hud/DeltaText.h"
#include "platform/render/ParticleSystem.h"
#include "screens/UpgradeType.h"

namespace hatch {

class Info;
class World;

class Player : public Character {
  HATCH_COMPONENT(Player, Character)

 public:
  Ref<ParticleSystem> evolveEffect;  // played at every evolution step
  Ref<DeltaText> currencyDelta;      // coins picked up, above the player
  Ref<Egg> eggTemplate;
  Ref<Transform> viewTarget;  // the point the camera follows
  float zoomFactorMin = 0.8f;
  float zoomFactorMax = 1.6f;
  Ref<Egg> egg;              // the current egg
  bool canActivate = false;  // false while the player must stay frozen

  // The camera's distance factor for the current growth.
  float zoomFactor() const;
  static World* world();
  static Info* info();

  void Initialize(const Creature& creatureTemplate) override;
  void AddEgg();
  // The upgrade screen's purchase of `type`, now at `value`.
  void SetEgg(int value, UpgradeType type);
  void Play();
  void Hatch();
  void OnEggBreak();
  void SetProgress(float value) override;
  void Toggle(bool active) override;
  void Update() override;
  void OnLevelChange(int delta);
  void Eat(Character& other) override;
  using Character::Eat;
  bool TryAttack(Character& other) override;
  using Character::TryAttack;
  void Kill() override;
  void Revive();
  void Win();
  void OnEvolve() override;
  void Destroy() override;

 private:
  int breakListener_ = 0;
};

}  // namespace hatch
