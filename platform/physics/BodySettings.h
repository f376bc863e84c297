#pragma once
// Brings a Bullet body in line with its Rigidbody's fields. Only platform/physics uses it.
#include "platform/physics/BulletProxies.h"

namespace hatch {

class BodySettings {
 public:
  // What the game changed since the last call; `force` applies every field.
  static void Apply(btDiscreteDynamicsWorld& world, BodyProxy& b, bool force);
  // Mass and inertia from the mass field and the shapes in the compound.
  static void UpdateMass(BodyProxy& b);
};

}  // namespace hatch
