/*
 * Turns the stored radius into a scaled sphere shape and reports edits through Changed().
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace hatch {

HATCH_REGISTER(SphereCollider, [](auto& f) { f("radius", &SphereCollider::radius_); })

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}

ColliderShape SphereCollider::ScaledShape(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  // Radius 0.5 at scale (-3, 1, 2) gives 1.5; a negative radius gives 0.
  return {.kind = ShapeKind::Sphere, .radius = std::max(radius_, 0.f) * std::max({s.x, s.y, s.z})};
}

}  // namespace hatch
