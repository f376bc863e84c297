#include "hud/EnemyUI.h"

#include "creatures/Enemy.h"
#include "hud/Mark.h"

namespace hatch {

HATCH_REGISTER(EnemyUI, [](auto& f) {
  f("panel", &EnemyUI::panel)("mark", &EnemyUI::mark)("enemy", &EnemyUI::enemy);
})

}  // namespace hatch
