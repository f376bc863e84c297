#pragma once
// `Swamp`: an item that cannot be damaged and slows every creature standing in it.
#include "world/Item.h"

namespace hatch {

class Swamp : public Item {
  HATCH_COMPONENT(Swamp, Item)

 public:
  float slow = 0.5f;  // speed factor of a creature inside
};

}  // namespace hatch
