#pragma once
// `World`: the world being played. When its components first start it lays out a fixed ring
// of tileCount tiles around the origin; every 0.25 s the ring re-centres on the tile nearest
// the player, and tiles more than half a ring behind jump to the far side and refill over the
// following frames, so the player walks on forever while the world never makes or destroys a
// tile. Places draw their item templates here, within the quotas of the rare kinds. It also
// sizes and levels the three waves (`AutoLevel`), builds every enemy at once when the egg
// breaks, sends each wave to chase the player 0.6 s after the last of the wave before it died,
// and freezes or releases its enemies.
//
//   world->AutoLevel();                       // by the player, in its egg
//   Item* templ = world->GetItemTemplate(place->types);  // null: the place stays empty
//   world->AddEnemies();                      // wave 0 chases at once
//   world->Toggle(false);                     // every enemy frozen
//
// Once laid out it reserves in the pool, for each item template, what its ring may come to hold
// at once (the count expected over the cells plus four standard deviations, within what every
// place could take), woken already: play then takes parked items and never makes one.
//
// A world without tile templates, or whose weights add up to nothing, logs what to mend when
// it wakes and plays on with the tiles it could make.
#include <unordered_map>
#include <vector>

#include "creatures/Enemy.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "world/ItemType.h"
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
  // Stores oldEyes and re-dresses the eyes of the player and of every enemy.
  void SetEyes(bool old);

  // An item template whose kind the mask accepts, drawn from a random start in `items`; null
  // when none fits or the first fitting one is a rare kind whose quota is full (the quota is
  // taken here). ReturnItemTemplate gives back the quota of one never placed.
  Item* GetItemTemplate(ItemType types);
  void ReturnItemTemplate(ItemType type);
  // The tile nearest `point` (the earlier on a tie), or null when there are none.
  Tile* GetNearest(const Vec3& point) const;
  // Destroys the world with its tiles, items and enemies.
  void Destroy();

  void Awake() override;
  void Start() override;

 private:
  void AddEnemy(const Creature& kind, const Enemy::Spawn& spawn);
  // Starts the wave after the current one once none of the current wave lives.
  void NextWave();
  void OnEnemyKill(Character* creature);

  void AddTiles();
  // Parks in the pool what the ring may come to hold, so recycling it never makes an item.
  void ReserveItems();
  Tile* GetTileTemplate();
  void MoveTiles();
  void CheckTiles() const;
  // The count and max of a rare kind; both null for a kind without a quota.
  struct Quota {
    int* count = nullptr;
    const int* max = nullptr;
  };
  Quota QuotaOf(ItemType type);

  std::unordered_map<const Character*, int> killListeners_;  // each enemy's onKill subscription
};

}  // namespace hatch
