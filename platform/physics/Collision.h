#pragma once
#include "platform/math/Types.h"

namespace hatch {

class Collider;
class GameObject;
class Rigidbody;

// What a component hears when its object starts touching another, seen from its side.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  Vec3 point{0.f};                   // a contact point, world space
  Vec3 normal{0.f};                  // from the other object toward this one
  Vec3 relativeVelocity{0.f};        // the other's velocity minus this one's, before the contact
};

}  // namespace hatch
