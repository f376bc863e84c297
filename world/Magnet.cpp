#include "world/Magnet.h"

namespace hatch {

HATCH_REGISTER(Magnet, [](auto& f) { f("duration", &Magnet::duration); })

}  // namespace hatch
