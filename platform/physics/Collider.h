#pragma once
#include <cstdint>

#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace hatch {

class Rigidbody;
struct ColliderProxy;

// Base of the collision shapes. A collider belongs to the nearest Rigidbody on its object
// or above it; with none it is static and follows its transform when the game moves it.
// A trigger reports overlaps instead of colliding.
class Collider : public Component {
  HATCH_COMPONENT(Collider, Component)

 public:
  Vec3 center{0.f};  // in the object's local space
  bool isTrigger = false;

  // The body this collider moves with, null for a static one (known from the next physics
  // step after the collider was enabled or moved under another body).
  Rigidbody* attachedRigidbody() const;

  // The shape with the object's world scale `scale` applied.
  virtual ColliderShape ScaledShape(const Vec3& scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactEvents;
  ColliderProxy* proxy_ = nullptr;
  std::uint32_t serial_ = 0;  // nonzero while registered; changes on every registration
};

}  // namespace hatch
