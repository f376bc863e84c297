#pragma once
// `Treasure`: a chest that opens when the player breaks it and throws coins.
#include "world/Coin.h"
#include "world/Item.h"

namespace hatch {

class Treasure : public Item {
  HATCH_COMPONENT(Treasure, Item)

 public:
  Ref<Transform> door;     // the lid
  Ref<Coin> coinTemplate;  // what it throws out
  bool isOpen = false;
};

}  // namespace hatch
