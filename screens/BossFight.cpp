#include "screens/BossFight.h"

namespace hatch {

HATCH_REGISTER(BossFight, [](auto&) {})

}  // namespace hatch
