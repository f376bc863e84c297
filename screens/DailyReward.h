#pragma once
// `DailyReward`: the daily reward calendar, opened from the upgrade screen's calendar button.
#include "screens/Panel.h"

namespace hatch {

class DailyReward : public Panel {
  HATCH_COMPONENT(DailyReward, Panel)

 public:
  // Whether a calendar cell can be claimed today.
  bool CanClaim() const;
};

}  // namespace hatch
