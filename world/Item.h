#pragma once
// `Item`: an entity standing on a tile. A hit punches its model and costs the attacker
// `damage` levels (traps); when it is destroyed its collider goes off, its models hide, and
// its food pieces fly one after another, within half a second, into the destroyer's mouth
// (unless insects hide under it). The item itself stays on its tile, invisible. A body that
// bumps into a standing item makes its model wobble.
//
//   item->Randomize();                       // placed on a tile
//   item->TakeDamage(character, bitepoint);  // at zero health: item->Kill(character)
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Routine.h"
#include "world/Entity.h"
#include "world/Food.h"
#include "world/ItemType.h"

namespace hatch {

class Item : public Entity {
  HATCH_COMPONENT(Item, Entity)

 public:
  ItemType type = ItemType::Decoration;
  Ref<Collider> coll;            // the solid collider, off once destroyed
  Ref<Transform> model;          // the visual root, punched when hit
  std::vector<Ref<Food>> foods;  // released to the destroyer
  bool hasInsects = false;       // insects hide under it: its food stays
  int damage = 0;                // levels a hit costs the attacker
  int obstacleIndex = 0;         // strength rank of an obstacle
  Ref<ParticleSystem> effect;    // idle effect while it stands, if any

  // Steps of obstacle health: per biome, and per strength rank.
  static constexpr int biomStep = 6;
  static constexpr int obstacleStep = 4;

  // Readies a freshly placed item: collider on, models shown, obstacle health for this
  // world, a random size and turn, one or all of its foods.
  virtual void Randomize();
  // Obstacle health from the world index (capped at the 16th biome) and the strength rank;
  // halved in a bonus world.
  void SetObstacleHealth(bool isBonus);
  void TakeDamage(Character* source, const Vec3& point) override;
  void Kill(Character* source) override;
  // Anything bumping into a standing item makes its model wobble.
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void ReleaseFood(Character& eater);
  Routine Release(Ref<Food> food, Ref<Character> eater, float delay);
};

}  // namespace hatch
