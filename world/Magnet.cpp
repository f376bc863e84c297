/*
 * Shows its duration when enabled and, when eaten, passes it to the MagnetDetect found through the
 * eater's object; without one, no magnet starts.
 */
#include "world/Magnet.h"

#include "creatures/Character.h"
#include "platform/scene/GameObject.h"
#include "world/MagnetDetect.h"

namespace hatch {

HATCH_REGISTER(Magnet, [](auto& f) { f("duration", &Magnet::duration); })

void Magnet::OnEnable() {
  Boost::OnEnable();
  if (label) label->text = MagnetDetect::FormatTime(duration);
}

void Magnet::OnEat(Character& character) {
  Boost::OnEat(character);
  if (auto* magnet = character.gameObject().GetComponentInChildren<MagnetDetect>())
    magnet->Activate(duration);
}

}  // namespace hatch
