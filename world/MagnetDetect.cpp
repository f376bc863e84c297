#include "world/MagnetDetect.h"

#include "creatures/Character.h"

namespace hatch {

HATCH_REGISTER(MagnetDetect, [](auto& f) {
  f("coll", &MagnetDetect::coll)("types", &MagnetDetect::types)("owner", &MagnetDetect::owner)(
      "timer", &MagnetDetect::timer)("particles", &MagnetDetect::particles);
})

}  // namespace hatch
