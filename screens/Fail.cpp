#include "screens/Fail.h"

namespace hatch {

HATCH_REGISTER(Fail, [](auto&) {})

}  // namespace hatch
