#include "platform/physics/Collider.h"

#include "platform/physics/BulletProxies.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hatch {

HATCH_REGISTER(Collider, [](auto& f) {
  f("center", &Collider::center);
  f("isTrigger", &Collider::isTrigger);
})

Rigidbody* Collider::attachedRigidbody() const {
  return proxy_ && proxy_->body ? proxy_->body->rigidbody : nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
  // Exits go out now, so nothing keeps this collider listed.
  if (proxy_) proxy_->world->Remove(*this);
}

}  // namespace hatch
