#pragma once
// `Crystal`: the gem treasure. It opens like a chest but throws `count` gems, one gem each,
// turned at random; gems do not count toward the treasure task.
//
//   crystal->Kill(player);  // gemTreasureMax - 1, then `count` gems fly into the gems wallet
#include "world/Treasure.h"

namespace hatch {

class Crystal : public Treasure {
  HATCH_COMPONENT(Crystal, Treasure)

 public:
  int count = 5;  // gems thrown

  void DropCoins() override;
};

}  // namespace hatch
