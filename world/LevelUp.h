#pragma once
// `LevelUp`: a boost worth the first wave's level budget.
#include "world/Boost.h"

namespace hatch {

class LevelUp : public Boost {
  HATCH_COMPONENT(LevelUp, Boost)

 public:
};

}  // namespace hatch
