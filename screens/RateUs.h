#pragma once
// `RateUs`: the rating prompt, shown over the upgrade screen at the authored world indices.
#include "screens/Panel.h"

namespace hatch {

class RateUs : public Panel {
  HATCH_COMPONENT(RateUs, Panel)
};

}  // namespace hatch
