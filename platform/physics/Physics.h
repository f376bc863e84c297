#pragma once
#include <string_view>

#include "platform/math/Types.h"
#include "platform/physics/RaycastHit.h"

namespace hatch {

// Queries against the current loop's physics world. Triggers are never hit. Colliders are
// where the last physics step put them; ones enabled since then are found too.
//
//   RaycastHit hit;
//   if (Physics::Raycast(position + Vec3(0, 5, 0), {0, -1, 0}, 10, "Default", hit)) ...
class Physics {
 public:
  // The nearest solid collider on a layer in `layerMask` along the ray, within maxDistance.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit);
  // The same against one named layer; an unknown name is logged as an error and hits nothing.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::string_view layer, RaycastHit& hit);
};

}  // namespace hatch
