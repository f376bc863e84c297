#pragma once
// A collider's shape in world units (its object's scale applied), without its pose.
#include "platform/math/Types.h"

namespace hatch {

enum class ShapeKind { Sphere, Box, Capsule };

struct ColliderShape {
  ShapeKind kind = ShapeKind::Sphere;
  float radius = 0;       // sphere, capsule
  Vec3 halfExtents{0.f};  // box
  float height = 0;       // capsule, end to end
  int axis = 1;           // capsule: 0 X, 1 Y, 2 Z
  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace hatch
