#include "platform/physics/ShapeFactory.h"

#include <algorithm>

namespace hatch {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(
          btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
      // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
      const float thinnest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
      box->setMargin(std::min(box->getMargin(), thinnest));
      return box;
    }
    case ShapeKind::Capsule: {
      // Bullet's capsule height is the straight part between the caps.
      const float straight = std::max(s.height - 2.f * s.radius, 0.f);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, straight);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, straight);
      return std::make_unique<btCapsuleShape>(s.radius, straight);
    }
  }
  return std::make_unique<btSphereShape>(s.radius);
}

}  // namespace hatch
