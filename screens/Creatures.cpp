#include "screens/Creatures.h"

namespace hatch {

HATCH_REGISTER(Creatures, [](auto&) {})

}  // namespace hatch
