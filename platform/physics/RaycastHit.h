/*
 * Carries one ray hit; the collider is null until filled in.
 */
#pragma once
#include "platform/math/Types.h"

namespace hatch {

class Collider;

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0;
  Collider* collider = nullptr;
};

}  // namespace hatch
