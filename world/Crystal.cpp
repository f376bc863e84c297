#include "world/Crystal.h"

namespace hatch {

HATCH_REGISTER(Crystal, [](auto& f) { f("count", &Crystal::count); })

}  // namespace hatch
