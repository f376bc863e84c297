#pragma once
// `World`: the world being played. What exists so far: the three waves' sizes and levels
// (`AutoLevel`, from the world index and the upgrade tracks), the level that counts as fully
// grown (`maxLevel`), its transform, where dead characters are parked, and the enemy waves:
// all built at once when the egg breaks, each sent to chase the player 0.6 s after the last
// of the wave before it died, all frozen and released together. The tile ring joins it later.
//
//   world->AutoLevel();                       // by the player, in its egg
//   const int max = Game::active()->world->maxLevel();
//   world->AddEnemies();                      // wave 0 chases at once
//   world->Toggle(false);                     // every enemy frozen
#include <unordered_map>
#include <vector>

#include "creatures/Enemy.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "world/WorldBiom.h"

namespace hatch {

class Item;
class Tile;

class World : public Behaviour {
  HATCH_COMPONENT(World, Behaviour)

 public:
  WorldBiom biom = WorldBiom::Field;     // the decoration every tile shows
  Ref<Transform> land;                   // the ground plane, re-centred when far away
  IVec2 tileCount{5, 5};                 // tiles along x and z
  Ref<Tile> centerTemplate;              // the tile under the egg
  std::vector<Ref<Tile>> tileTemplates;  // drawn by weight for every other cell
  std::vector<Ref<Item>> items;          // what places are filled from
  float enemyDifficulty = 1.f;           // multiplier on every wave level
  float enemyDistance = 30.f;            // spawn distance scale
  Ref<Enemy> enemyTemplate;
  // Level budget and size of each wave; set by AutoLevel.
  std::vector<int> enemyLevels;
  std::vector<int> enemyCounts;
  bool isBonus = false;  // waves follow the creature's whole evolution, obstacles are weaker
  // Quotas: how many of each rare kind stand or were used in this world.
  int gemTreasureCount = 0, gemTreasureMax = 1;
  int goldTreasureCount = 0, goldTreasureMax = 4;
  int levelUpCount = 0, levelUpMax = 2;
  int magnetCount = 0, magnetMax = 1;
  std::vector<Ref<Tile>> tiles;     // the ring
  std::vector<Ref<Enemy>> enemies;  // every enemy of every wave, in spawn order
  float tilesTotalChance = 0.f;
  int wave = -1;     // the wave now fighting
  Vec2 step{0.f};    // size of the whole ring in world units
  Vec3 center{0.f};  // the tile the ring is centred on
  bool enemiesAreActive = false;

  // The single enemy of the last wave: the last in `enemies`, or null before they are built.
  Enemy* boss() const;
  // Twice the level of the last wave; 0 while there are no waves.
  int maxLevel() const;
  // What each upgrade track is worth at this world index: its step × (world + 1).
  int level() const;
  int damage() const;
  int food() const;

  int GetWaveLevel(int index) const;
  // Sizes and levels the three waves for the current player's creature.
  void AutoLevel();
  // Builds every enemy of the three waves, hidden, and sends wave 0 to chase.
  void AddEnemies();
  // After a revive: the living enemies of the current wave get their starting level back and
  // enter again around the player.
  void ResetEnemies();
  // Freezes (false) or releases every enemy of every wave.
  void Toggle(bool active);

  // Persisted "OldEyes": every head shows the old-style eyes.
  static bool oldEyes();
  static void SetOldEyes(bool old);

 private:
  void AddEnemy(const Creature& kind, const Enemy::Spawn& spawn);
  // Starts the wave after the current one once none of the current wave lives.
  void NextWave();
  void OnEnemyKill(Character* creature);

  std::unordered_map<const Character*, int> killListeners_;  // each enemy's onKill subscription
};

}  // namespace hatch
