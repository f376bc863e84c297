#pragma once
#include "platform/math/Types.h"

namespace hatch {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hatch
