#pragma once
#include "platform/physics/Collider.h"

namespace hatch {

class BoxCollider : public Collider {
  HATCH_COMPONENT(BoxCollider, Collider)

 public:
  const Vec3& size() const { return size_; }  // edge lengths before the object's scale
  void SetSize(const Vec3& size);

  ColliderShape ScaledShape(const Vec3& scale) const override;

 private:
  Vec3 size_{1.f};
};

}  // namespace hatch
