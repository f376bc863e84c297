#pragma once
#include "platform/physics/Collider.h"

namespace hatch {

class SphereCollider : public Collider {
  HATCH_COMPONENT(SphereCollider, Collider)

 public:
  float radius = 0.5f;

  // The largest scale axis sets the radius: a sphere stays a sphere.
  ColliderShape ScaledShape(const Vec3& scale) const override;
};

}  // namespace hatch
