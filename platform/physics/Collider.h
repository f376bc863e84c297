#pragma once
#include <cstdint>
#include <memory>

#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace hatch {

class Rigidbody;
struct ColliderProxy;

// Base of the collision shapes. A collider belongs to the nearest Rigidbody on its object
// or above it; with none it is static and follows its transform when the game moves it.
// A trigger reports overlaps instead of colliding. Shape values change through the setters,
// which tell the physics world: it never looks at a collider that did not change or move.
//
//   auto* box = crate->AddComponent<BoxCollider>();
//   box->SetSize({1, 2, 1});
//   box->SetTrigger(true);
class Collider : public Component {
  HATCH_COMPONENT(Collider, Component)

 public:
  const Vec3& center() const { return center_; }  // in the object's local space
  void SetCenter(const Vec3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The body this collider moves with, null for a static one (known from the next physics
  // step after the collider was enabled or moved under another body).
  Rigidbody* attachedRigidbody() const;

  // The shape with the object's world scale `scale` applied.
  virtual ColliderShape ScaledShape(const Vec3& scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

 protected:
  Collider();  // out of line, where the Bullet side is a complete type
  // Call after a shape value changed: the world reads it again at its next step.
  void Changed();

 private:
  friend class PhysicsWorld;
  friend class ContactEvents;
  Vec3 center_{0.f};
  bool isTrigger_ = false;
  ColliderProxy* proxy_ = nullptr;
  // Its Bullet side while it is switched off, ready for when it comes back.
  std::unique_ptr<ColliderProxy> spare_;
  std::uint32_t serial_ = 0;  // nonzero while registered; changes on every registration
};

}  // namespace hatch
