#include "screens/DailyReward.h"

namespace hatch {

HATCH_REGISTER(DailyReward, [](auto&) {})

bool DailyReward::CanClaim() const {
  // The calendar's cells join it later; with none there is nothing to claim.
  return false;
}

}  // namespace hatch
