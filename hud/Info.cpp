#include "hud/Info.h"

#include "core/Localization.h"
#include "creatures/Enemy.h"
#include "platform/tween/Tweens.h"

namespace hatch {

HATCH_REGISTER(Info, [](auto& f) {
  f("canvas", &Info::canvas)("worldIndex", &Info::worldIndex)("worldTop", &Info::worldTop)(
      "money", &Info::money)("gems", &Info::gems)("gemLabel", &Info::gemLabel)(
      "gemPlus", &Info::gemPlus)("enemiesPanel", &Info::enemiesPanel)("enemyUIs", &Info::enemyUIs)(
      "bossUI", &Info::bossUI)("dead", &Info::dead)("alive", &Info::alive);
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

void Info::SetWorldIndex(bool isBonus, int index) {
  if (!worldIndex) return;
  std::string text = L10n::T(isBonus ? "Bonus #" : "World #");
  if (const size_t at = text.find('#'); at != std::string::npos)
    text.replace(at, 1, std::to_string(index));
  worldIndex->text = text;
}

void Info::Clear() {
  if (money) money->UpdateLabel();
  if (gems) gems->UpdateLabel();
}

}  // namespace hatch
