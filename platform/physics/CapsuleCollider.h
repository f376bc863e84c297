#pragma once
#include "platform/physics/Collider.h"

namespace hatch {

class CapsuleCollider : public Collider {
  HATCH_COMPONENT(CapsuleCollider, Collider)

 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end, caps included
  int direction = 1;   // the long axis: 0 X, 1 Y, 2 Z

  ColliderShape ScaledShape(const Vec3& scale) const override;

 private:
  mutable int reportedDirection_ = 1;
};

}  // namespace hatch
