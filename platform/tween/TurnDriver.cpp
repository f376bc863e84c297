/*
 * Captures the starting rotation once in Begin and builds every step from it, so Begin must run
 * before Apply and rounding doesn't pile up.
 */
#include "platform/tween/TurnDriver.h"

#include "platform/math/Angles.h"
#include "platform/scene/Transform.h"

namespace hatch {

TurnDriver::TurnDriver(Transform& transform, const Vec3& byDegrees, bool local)
    : transform_(transform), by_(byDegrees), local_(local) {}

void TurnDriver::Begin(bool) {
  start_ = local_ ? transform_.localRotation() : transform_.rotation();
}

void TurnDriver::Apply(const TweenProgress& p) {
  // With by_ 90 degrees, eased 0.5 and increments 2, the turn is 225 degrees.
  const Quat turned = start_ * Euler(by_ * (p.eased + static_cast<float>(p.increments)));
  if (local_)
    transform_.SetLocalRotation(turned);
  else
    transform_.SetRotation(turned);
}

float TurnDriver::Distance() const {
  return glm::length(by_);
}

}  // namespace hatch
