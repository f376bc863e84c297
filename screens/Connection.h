#pragma once
// `Connection`: the no-internet panel: it covers the game and pauses it until a later check finds
// the internet reachable.
#include "screens/Panel.h"

namespace hatch {

class Connection : public Panel {
  HATCH_COMPONENT(Connection, Panel)
};

}  // namespace hatch
