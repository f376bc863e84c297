#pragma once
// `Magnet`: a boost that switches on the eater's magnet (its `MagnetDetect`) for `duration`
// seconds; the label shows that time as "mm:ss".
#include "world/Boost.h"

namespace hatch {

class Magnet : public Boost {
  HATCH_COMPONENT(Magnet, Boost)

 public:
  int duration = 30;  // seconds the magnet runs

  void OnEat(Character& character) override;
  void OnEnable() override;
};

}  // namespace hatch
