#pragma once
// `World`: the world being played. What exists so far: the three waves' sizes and levels
// (`AutoLevel`, from the world index and the upgrade tracks), the level that counts as fully
// grown (`maxLevel`), its transform, where dead characters are parked, and freezing and
// releasing its enemies. The tile ring and spawning the waves around the player join it later.
//
//   world->AutoLevel();                       // by the player, in its egg
//   const int max = Game::active()->world->maxLevel();
//   world->Toggle(false);                     // every enemy frozen
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class Enemy;

class World : public Component {
  HATCH_COMPONENT(World, Component)

 public:
  float enemyDifficulty = 1.f;  // multiplier on every wave level
  // Level budget and size of each wave; set by AutoLevel.
  std::vector<int> enemyLevels;
  std::vector<int> enemyCounts;
  bool isBonus = false;             // waves follow the creature's whole evolution
  std::vector<Ref<Enemy>> enemies;  // every enemy of every wave, in spawn order
  int wave = -1;                    // the wave now fighting
  bool enemiesAreActive = false;

  // Twice the level of the last wave; 0 while there are no waves.
  int maxLevel() const;
  // What each upgrade track is worth at this world index: its step × (world + 1).
  int level() const;
  int damage() const;
  int food() const;

  int GetWaveLevel(int index) const;
  // Sizes and levels the three waves for the current player's creature.
  void AutoLevel();
  // Starts the fight: the enemies go active, wave 0 first.
  void AddEnemies();
  // After a revive: the living enemies of the current wave get their starting level back.
  void ResetEnemies();
  void Toggle(bool active);

  // Persisted "OldEyes": every head shows the old-style eyes.
  static bool oldEyes();
  static void SetOldEyes(bool old);
};

}  // namespace hatch
