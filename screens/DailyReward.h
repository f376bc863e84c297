#pragma once
// `DailyReward`: the daily reward calendar, opened from the upgrade screen's calendar button.
#include "screens/Panel.h"

namespace hatch {

class DailyReward : public Panel {
  HATCH_COMPONENT(DailyReward, Panel)
};

}  // namespace hatch
