#include "world/World.h"

#include "core/Data.h"
#include "core/DataKeys.h"

namespace hatch {

HATCH_REGISTER(World, [](auto& f) { f("enemyLevels", &World::enemyLevels); })

int World::maxLevel() const {
  return enemyLevels.empty() ? 0 : enemyLevels.back() * 2;
}

bool World::oldEyes() {
  return Data::Get(keys::OldEyes, keys::kOldEyesDefault);
}

void World::SetOldEyes(bool old) {
  Data::Set(keys::OldEyes, old);
}

}  // namespace hatch
