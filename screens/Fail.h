#pragma once
// `Fail`: the screen shown when the player is eaten. It pops up over the frozen world; its
// revive and retry buttons join it with the win screen.
//
//   Game::active()->fail->Show();
#include "screens/Panel.h"

namespace hatch {

class Fail : public Panel {
  HATCH_COMPONENT(Fail, Panel)
};

}  // namespace hatch
