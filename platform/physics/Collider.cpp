/*
 * Passes a collider's enabling, disabling and value changes on to its physics world. The setters
 * store the value first and then call Changed, which does nothing while proxy_ is null, so the
 * value is simply kept.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletProxies.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hatch {

HATCH_REGISTER(Collider, [](auto& f) {
  f("center", &Collider::center_);
  f("isTrigger", &Collider::isTrigger_);
})

Collider::Collider() = default;
Collider::~Collider() {
  // Only a spare_ that still names a world has anything to be forgotten there.
  if (spare_ && spare_->world) spare_->world->Forget(*this);
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  Changed();
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Changed();
}

void Collider::Changed() {
  if (proxy_) proxy_->world->Changed(*this);
}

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
