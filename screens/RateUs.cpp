#include "screens/RateUs.h"

namespace hatch {

HATCH_REGISTER(RateUs, [](auto&) {})

}  // namespace hatch
