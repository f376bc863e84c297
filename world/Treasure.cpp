#include "world/Treasure.h"

namespace hatch {

HATCH_REGISTER(Treasure,
               [](auto& f) { f("door", &Treasure::door)("coinTemplate", &Treasure::coinTemplate); })

}  // namespace hatch
