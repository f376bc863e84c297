#pragma once
// `Item`: an entity standing on a tile. A hit punches its model and costs the attacker
// `damage` levels (traps); when it is destroyed its collider goes off, its models hide, and
// its food pieces fly one after another, within half a second, into the destroyer's mouth
// (unless insects hide under it). The item itself stays on its tile, invisible.
//
//   item->TakeDamage(character, bitepoint);  // at zero health: item->Kill(character)
#include <vector>

#include "platform/physics/Collider.h"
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
  int obstacleIndex = 0;

  void TakeDamage(Character* source, const Vec3& point) override;
  void Kill(Character* source) override;

 private:
  void ReleaseFood(Character& eater);
  Routine Release(Ref<Food> food, Ref<Character> eater, float delay);
};

}  // namespace hatch
