#pragma once
#include "platform/physics/Collider.h"

namespace hatch {

class BoxCollider : public Collider {
  HATCH_COMPONENT(BoxCollider, Collider)

 public:
  Vec3 size{1.f};

  ColliderShape ScaledShape(const Vec3& scale) const override;
};

}  // namespace hatch
