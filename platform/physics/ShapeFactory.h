#pragma once
// Bullet shapes for collider shapes. Only platform/physics sources include this.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/ColliderShape.h"

namespace hatch {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape);

}  // namespace hatch
