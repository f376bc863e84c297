/*
 * Picks which upgrade badge a creature shows, hiding all three first so that a view reused for
 * another creature keeps no old badge.
 */
#include "screens/BonusBadges.h"

#include <fmt/format.h>

#include "platform/scene/GameObject.h"

namespace hatch {

void BonusBadges::Show(UpgradeType type, int bonus, bool show) const {
  for (Transform* badge : {levelIcon, damageIcon, foodIcon})
    if (badge) badge->gameObject().SetActive(false);
  if (!show) return;
  Transform* badge = nullptr;
  Label* label = nullptr;
  switch (type) {
    case UpgradeType::Damage:
      badge = damageIcon, label = damageLabel;
      break;
    case UpgradeType::Level:
      badge = levelIcon, label = levelLabel;
      break;
    case UpgradeType::Food:
      badge = foodIcon, label = foodLabel;
      break;
  }
  if (badge) badge->gameObject().SetActive(true);
  // Badge and label are checked separately, so either may be unset. A bonus of 5 reads "+5".
  if (label) label->text = fmt::format("+{0}", bonus);
}

}  // namespace hatch
