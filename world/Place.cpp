#include "world/Place.h"

namespace hatch {

HATCH_REGISTER(Place, [](auto& f) {
  f("chance", &Place::chance)("shift", &Place::shift)("types", &Place::types);
})

}  // namespace hatch
