#include "platform/physics/BoxCollider.h"

namespace hatch {

HATCH_REGISTER(BoxCollider, [](auto& f) { f("size", &BoxCollider::size); })

ColliderShape BoxCollider::ScaledShape(const Vec3& scale) const {
  return {.kind = ShapeKind::Box, .halfExtents = glm::abs(size * scale) * 0.5f};
}

}  // namespace hatch
