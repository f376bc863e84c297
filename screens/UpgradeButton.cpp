#include "screens/UpgradeButton.h"

#include "core/Data.h"
#include "core/DataKeys.h"
#include "platform/scene/GameObject.h"

namespace hatch {

HATCH_REGISTER(UpgradeButton, [](auto& f) {
  f("valueLabel", &UpgradeButton::valueLabel)("costLabel", &UpgradeButton::costLabel)(
      "deltaLabel", &UpgradeButton::deltaLabel)("bonusLabel", &UpgradeButton::bonusLabel)(
      "deltaPanel", &UpgradeButton::deltaPanel)("money", &UpgradeButton::money)(
      "adIcon", &UpgradeButton::adIcon)("bonusIcon", &UpgradeButton::bonusIcon)(
      "progressBar", &UpgradeButton::progressBar)("type", &UpgradeButton::type)(
      "costAdd", &UpgradeButton::costAdd)("addValue", &UpgradeButton::addValue)(
      "addRewarded", &UpgradeButton::addRewarded)("maxValue", &UpgradeButton::maxValue);
})

int UpgradeButton::value() const {
  return Data::Get(keys::UpgradeValue(gameObject().name), addValue);
}

void UpgradeButton::SetValue(int level) {
  Data::Set(keys::UpgradeValue(gameObject().name), level);
}

int UpgradeButton::bonus() const {
  return Data::Get(keys::UpgradeBonus(gameObject().name), 0);
}

}  // namespace hatch
