#include "world/Swamp.h"

namespace hatch {

HATCH_REGISTER(Swamp, [](auto& f) { f("slow", &Swamp::slow); })

}  // namespace hatch
