#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace hatch {

HATCH_REGISTER(CapsuleCollider, [](auto& f) {
  f("radius", &CapsuleCollider::radius_);
  f("height", &CapsuleCollider::height_);
  f("direction", &CapsuleCollider::direction_);
})

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  Changed();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  Changed();
}

ColliderShape CapsuleCollider::ScaledShape(const Vec3& scale) const {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    if (reportedDirection_ != direction_)  // once per bad value, not every step
      Log::Error(fmt::format("CapsuleCollider on {} has direction {}; using 1 (Y)",
                             gameObject().name, direction_));
    reportedDirection_ = direction_;
    axis = 1;
  }
  const Vec3 s = glm::abs(scale);
  // The radius follows the larger of the two axes across the capsule.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(radius_, 0.f) * across;
  // A capsule is never shorter than its two caps.
  const float h = std::max(std::abs(height_) * s[axis], 2.f * r);
  return {.kind = ShapeKind::Capsule, .radius = r, .height = h, .axis = axis};
}

}  // namespace hatch
