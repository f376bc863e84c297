#include "world/Food.h"

namespace hatch {

HATCH_REGISTER(Food, [](auto& f) { f("value", &Food::value); })

}  // namespace hatch
