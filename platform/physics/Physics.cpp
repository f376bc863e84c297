/*
 * Forwards ray queries to the current world; without one they return false and leave `hit`
 * untouched.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace hatch {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::string_view layer, RaycastHit& hit) {
  const int mask = Layers::GetMask(layer);
  // An unknown name leaves the mask 0, which ends the query before the world is asked.
  return mask != 0 && Raycast(origin, direction, maxDistance, mask, hit);
}

}  // namespace hatch
