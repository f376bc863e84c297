#pragma once
// `Swamp`: an item that cannot be damaged and slows every creature whose sensor holds it.
// Overlapping swamps slow from entering the first until leaving the last, at the `slow` of
// the first one entered. Creatures never attack a swamp. A swamp cleared from under a creature
// (its tile refilled) lets the creature go, though its sensor never saw it leave.
//
//   // "world/items/swamp/swamp": a flat pool with a trigger collider, type Trap, slow 0.5
//   sensor->OnTriggerEnter(*swamp->coll);  // the sensor raises onEnter: slowFactor = slow
#include <vector>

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
  void Clear() override;
  void Awake() override;

 private:
  std::vector<Ref<Character>> inside_;  // whose sensors hold it
};

}  // namespace hatch
