#pragma once
#include "platform/math/Types.h"
#include "platform/physics/RaycastHit.h"

namespace hatch {

// Queries against the current loop's physics world. Triggers are never hit. Colliders are
// where the last physics step put them; ones enabled since then are found too.
class Physics {
 public:
  // The nearest solid collider on a layer in `layerMask` along the ray, within maxDistance.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit);
};

}  // namespace hatch
