/*
 * Stores a box's edge lengths and derives its scaled shape.
 */
#include "platform/physics/BoxCollider.h"

namespace hatch {

HATCH_REGISTER(BoxCollider, [](auto& f) { f("size", &BoxCollider::size_); })

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  Changed();
}

ColliderShape BoxCollider::ScaledShape(const Vec3& scale) const {
  // Size 2 at scale -3 gives half extent 3.
  return {.kind = ShapeKind::Box, .halfExtents = glm::abs(size_ * scale) * 0.5f};
}

}  // namespace hatch
