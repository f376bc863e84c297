#include "hud/Info.h"

#include "creatures/Enemy.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Info, [](auto& f) {
  f("enemiesPanel", &Info::enemiesPanel)("money", &Info::money)("gems", &Info::gems);
})

void Info::ToggleEnemiesPanel(bool active) {
  if (!enemiesPanel) return;
  Tweens::Kill(enemiesPanel.get());
  Tweens::Scale(*enemiesPanel, active ? 1.f : 0.f, 0.25f)
      .SetEase(active ? Ease::OutBack : Ease::InBack);
}

void Info::SetEnemies(const std::vector<Ref<Enemy>>& list) {
  enemies = list;
}

}  // namespace hatch
