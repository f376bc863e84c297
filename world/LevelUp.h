#pragma once
// `LevelUp`: a boost worth the first wave's level budget, shown above it as "+N" and added
// to the level of the player that eats it.
//
//   levelUp->value();  // world->GetWaveLevel(0): 9 in world 0 with upgrade steps of 1
#include "world/Boost.h"

namespace hatch {

class LevelUp : public Boost {
  HATCH_COMPONENT(LevelUp, Boost)

 public:
  int value() const;

  void OnEat(Character& character) override;
  void OnEnable() override;
};

}  // namespace hatch
