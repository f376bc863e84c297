#include "screens/DailyReward.h"

namespace hatch {

HATCH_REGISTER(DailyReward, [](auto&) {})

}  // namespace hatch
