#pragma once
#include "platform/math/Types.h"

namespace hatch {

// One segment of the physics debug view, world space.
struct DebugLine {
  Vec3 from{0.f};
  Vec3 to{0.f};
  Color color;
};

}  // namespace hatch
