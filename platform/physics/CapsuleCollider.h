#pragma once
#include "platform/physics/Collider.h"

namespace hatch {

class CapsuleCollider : public Collider {
  HATCH_COMPONENT(CapsuleCollider, Collider)

 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }  // end to end, caps included
  void SetHeight(float height);
  int direction() const { return direction_; }  // the long axis: 0 X, 1 Y, 2 Z
  void SetDirection(int direction);

  ColliderShape ScaledShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
  mutable int reportedDirection_ = 1;
};

}  // namespace hatch
