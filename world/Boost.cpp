#include "world/Boost.h"

namespace hatch {

HATCH_REGISTER(Boost, [](auto& f) { f("label", &Boost::label)("useCount", &Boost::useCount); })

}  // namespace hatch
