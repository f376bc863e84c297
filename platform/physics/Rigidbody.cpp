/*
 * Ties the component's plain fields to the Bullet body reached through proxy_. Enabling adds the
 * component to the current world, while disabling removes it from the world its proxy names.
 * Velocity lives in velocity_ while there is no proxy or the proxy is kinematic, and in Bullet
 * otherwise.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/physics/BulletProxies.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hatch {

HATCH_REGISTER(Rigidbody, [](auto& f) {
  f("mass", &Rigidbody::mass);
  f("drag", &Rigidbody::drag);
  f("angularDrag", &Rigidbody::angularDrag);
  f("useGravity", &Rigidbody::useGravity);
  f("isKinematic", &Rigidbody::isKinematic);
  f("detectCollisions", &Rigidbody::detectCollisions);
  f("constraints", &Rigidbody::constraints);
})

namespace {
constexpr auto kFreezeRotation = static_cast<std::int32_t>(RigidbodyConstraints::FreezeRotation);
}

bool Rigidbody::freezeRotation() const {
  // All three axes must be frozen: X and Y alone (48) give false.
  return (static_cast<std::int32_t>(constraints) & kFreezeRotation) == kFreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  const auto bits = static_cast<std::int32_t>(constraints);
  constraints =
      static_cast<RigidbodyConstraints>(freeze ? bits | kFreezeRotation : bits & ~kFreezeRotation);
}

Vec3 Rigidbody::velocity() const {
  // Asks the proxy, not the isKinematic field, which may have changed since the last step.
  if (!proxy_ || proxy_->isKinematic) return velocity_;
  return FromBt(proxy_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& wanted) {
  const Vec3 v = wanted * FreeAxes(constraints, RigidbodyConstraints::FreezePositionX);
  velocity_ = v;
  if (!proxy_ || proxy_->isKinematic) return;  // taken up when the world lets it go
  proxy_->body->setLinearVelocity(ToBt(v));
  // Setting a velocity does not wake a sleeping Bullet body, so a nonzero one activates it.
  if (v != Vec3(0.f)) proxy_->body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius) {
  if (isKinematic) return;
  const Vec3 away = transform().position() - centre;
  const float distance = glm::length(away);
  if (radius > 0 && distance >= radius) return;
  const float falloff = radius > 0 ? 1.f - distance / radius : 1.f;
  // At the centre there is no direction to normalise, so the push goes up.
  const Vec3 direction = distance > 1e-6f ? away / distance : Vec3(0, 1, 0);
  // A force over one fixed step, on the fields as they stand now (the body may have been
  // made dynamic this frame, before the world has seen it).
  const float m = mass > 0 ? mass : kMinMass;
  // Force 100, radius 10, distance 5, mass 2 and a 0.02 step add 100 × 0.5 × 0.02 / 2 = 0.5.
  SetVelocity(velocity() + direction * (force * falloff * Time::fixedDeltaTime() / m));
}

bool Rigidbody::IsSleeping() const {
  return proxy_ && !proxy_->body->isActive();
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (proxy_) proxy_->world->Remove(*this);
}

}  // namespace hatch
