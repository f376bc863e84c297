#pragma once
#include "platform/physics/Collider.h"

namespace hatch {

class SphereCollider : public Collider {
  HATCH_COMPONENT(SphereCollider, Collider)

 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  // The largest scale axis sets the radius: a sphere stays a sphere.
  ColliderShape ScaledShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace hatch
