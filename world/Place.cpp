/*
 * Switches its own object off on waking and picks random points around its local position.
 */
#include "world/Place.h"

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace hatch {

HATCH_REGISTER(Place, [](auto& f) {
  f("chance", &Place::chance)("shift", &Place::shift)("types", &Place::types);
})

void Place::Awake() {
  gameObject().SetActive(false);
}

Vec3 Place::GetItemPosition() const {
  // Dropping the height of a unit vector keeps the offset within `shift`.
  const Vec3 u = Device::Current().random->OnUnitSphere();
  return transform().localPosition() + shift * Vec3(u.x, 0.f, u.z);
}

}  // namespace hatch
