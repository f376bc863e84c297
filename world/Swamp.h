#pragma once
// `Swamp`: an item that cannot be damaged and slows every creature whose sensor holds it.
// Overlapping swamps slow from entering the first until leaving the last, at the `slow` of
// the first one entered. Creatures never attack a swamp.
//
//   // "world/items/swamp/swamp": a flat pool with a trigger collider, type Trap, slow 0.5
//   sensor->OnTriggerEnter(*swamp->coll);  // the sensor raises onEnter: slowFactor = slow
#include "world/Item.h"

namespace hatch {

class Swamp : public Item {
  HATCH_COMPONENT(Swamp, Item)

 public:
  float slow = 0.5f;  // speed factor of a creature inside

  // Raised by creature sensors (onEnter / onExit).
  void OnCreatureEnter(Character* character);
  void OnCreatureExit(Character* character);

  void TakeDamage(Character* source, const Vec3& point) override;
  void Kill(Character* source) override;
  void Awake() override;
};

}  // namespace hatch
