#pragma once
// The three upgrade bonus badges of a creature (Level, Damage, Food) as a slot and the
// new-creature panel show them: at most the one of the creature's track, reading "+{0}".
//
//   BonusBadges{levelIcon, levelLabel, damageIcon, damageLabel, foodIcon, foodLabel}
//       .Show(slot->bonusType, slot->bonus, slot->bonus > 0);
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "screens/UpgradeType.h"

namespace hatch {

struct BonusBadges {
  Transform* levelIcon = nullptr;
  Label* levelLabel = nullptr;
  Transform* damageIcon = nullptr;
  Label* damageLabel = nullptr;
  Transform* foodIcon = nullptr;
  Label* foodLabel = nullptr;

  // All hidden; then, when `show`, the badge of `type` with the amount. A type outside the
  // three tracks shows none.
  void Show(UpgradeType type, int bonus, bool show) const;
};

}  // namespace hatch
