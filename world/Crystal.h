#pragma once
// `Crystal`: the gem treasure; it throws gems instead of coins.
#include "world/Treasure.h"

namespace hatch {

class Crystal : public Treasure {
  HATCH_COMPONENT(Crystal, Treasure)

 public:
  int count = 5;  // gems thrown
};

}  // namespace hatch
