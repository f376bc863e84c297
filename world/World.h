#pragma once
// `World`: the world being played. What the creatures read of it so far: the level that
// counts as fully grown (`maxLevel`) and its transform, where dead characters are parked.
// The tile ring and the enemy waves join it later.
//
//   const int max = Game::active()->world->maxLevel();
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class World : public Component {
  HATCH_COMPONENT(World, Component)

 public:
  // Level budget of each wave; authored until the waves are sized from the upgrades.
  std::vector<int> enemyLevels;

  // Twice the level of the last wave; 0 while there are no waves.
  int maxLevel() const;
  // Persisted "OldEyes": every head shows the old-style eyes.
  static bool oldEyes();
  static void SetOldEyes(bool old);
};

}  // namespace hatch
