#pragma once
// `Boost`: an item only the player can take; its first food is the piece it swallows.
#include "platform/render/WorldText.h"
#include "world/Item.h"

namespace hatch {

class Boost : public Item {
  HATCH_COMPONENT(Boost, Item)

 public:
  Ref<WorldText> label;  // the bonus or the magnet time
  bool useCount = true;  // counts toward the world quota (boosts bought with gems do not)
};

}  // namespace hatch
