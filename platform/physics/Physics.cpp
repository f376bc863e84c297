#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace hatch {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

}  // namespace hatch
