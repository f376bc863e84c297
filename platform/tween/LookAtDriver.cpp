/*
 * Turns a transform from its rotation at the start towards a point. Begin fixes the start and the
 * first aim; Apply blends between them, renewing the aim first when following.
 */
#include "platform/tween/LookAtDriver.h"

#include <utility>

#include "platform/math/Angles.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenValue.h"

namespace hatch {

LookAtDriver::LookAtDriver(Transform& transform, Callback<Vec3()> point, bool follow)
    : transform_(transform), point_(std::move(point)), follow_(follow) {}

Quat LookAtDriver::Aim() const {
  const Vec3 to = point_() - transform_.position();
  // Standing on the point: keep facing where the look would start.
  return glm::dot(to, to) < 1e-10f ? start_ : LookRotation(to);
}

void LookAtDriver::Begin(bool) {
  // Must come before Aim(), which falls back on start_ when the point is too close.
  start_ = transform_.rotation();
  aim_ = Aim();
}

void LookAtDriver::Apply(const TweenProgress& p) {
  if (follow_) aim_ = Aim();
  transform_.SetRotation(TweenValue<Quat>::Lerp(start_, aim_, p.eased));
}

float LookAtDriver::Distance() const {
  return TweenValue<Quat>::Distance(start_, aim_);
}

}  // namespace hatch
