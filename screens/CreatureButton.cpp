#include "screens/CreatureButton.h"

#include <algorithm>

#include "core/Data.h"
#include "creatures/Creature.h"
#include "platform/scene/GameObject.h"

namespace hatch {

HATCH_REGISTER(CreatureButton, [](auto& f) {
  f("icons", &CreatureButton::icons, AssetName::Sprite)("cost", &CreatureButton::cost)(
      "unlockWorld", &CreatureButton::unlockWorld)("creature", &CreatureButton::creature);
})

bool CreatureButton::isUnlocked() const {
  return Data::Get(gameObject().name + "isUnlocked", false);
}

void CreatureButton::SetUnlocked(bool value) {
  Data::Set(gameObject().name + "isUnlocked", value);
}

bool CreatureButton::isSelected() const {
  return Data::Get(gameObject().name + "isSelected", false);
}

void CreatureButton::SetSelected(bool value) {
  Data::Set(gameObject().name + "isSelected", value);
}

float CreatureButton::Progress(int world) const {
  const float q = static_cast<float>(unlockWorld - world) / 3.f;
  return 1.f - std::clamp(q, 0.f, 1.f);
}

float CreatureButton::progress() const {
  return Progress(Data::world());
}

float CreatureButton::progressNext() const {
  return Progress(Data::world() + 1);
}

std::string CreatureButton::iconStart() const {
  if (icons.empty()) return {};
  const int stage = creature ? creature->stage() : 0;
  return icons[static_cast<size_t>(std::clamp(stage, 0, static_cast<int>(icons.size()) - 1))];
}

}  // namespace hatch
