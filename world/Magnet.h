#pragma once
// `Magnet`: a boost that switches on the player's magnet for a while.
#include "world/Boost.h"

namespace hatch {

class Magnet : public Boost {
  HATCH_COMPONENT(Magnet, Boost)

 public:
  int duration = 30;  // seconds the magnet runs
};

}  // namespace hatch
