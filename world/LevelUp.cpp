#include "world/LevelUp.h"

namespace hatch {

HATCH_REGISTER(LevelUp, [](auto&) {})

}  // namespace hatch
