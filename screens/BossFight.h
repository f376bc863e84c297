#pragma once
// `BossFight`: the tap-fight screen that opens when the player touches the boss. It pops up
// over the world; the taps, the timer and the verdict join it with the boss fight.
//
//   Game::active()->bossFight->Show();
#include "screens/Panel.h"

namespace hatch {

class BossFight : public Panel {
  HATCH_COMPONENT(BossFight, Panel)
};

}  // namespace hatch
