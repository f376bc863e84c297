#include "platform/physics/BodySettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

// Bullet damps by (1 − d)^h per step; drag means v / (1 + drag·h) per step of h seconds.
float Damping(float drag, float step) {
  if (drag <= 0 || step <= 0) return 0;
  return std::clamp(1.f - std::pow(1.f + drag * step, -1.f / step), 0.f, 1.f);
}

}  // namespace

void BodySettings::UpdateMass(BodyProxy& b) {
  if (b.isKinematic) {
    b.body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    const float mass = std::max(b.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
  }
  b.body->updateInertiaTensor();
}

void BodySettings::Apply(btDiscreteDynamicsWorld& world, BodyProxy& b, bool force) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  const float step = Time::fixedDeltaTime();
  if (force || rb.isKinematic != b.isKinematic) {
    // Bullet sorts bodies into static and moving on entry: leave and enter again.
    world.removeRigidBody(&body);
    b.isKinematic = rb.isKinematic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    UpdateMass(b);  // the mass decides whether Bullet files it as static or moving
    body.forceActivationState(b.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    world.addRigidBody(&body, Tagged(kBodySolid, b.tag), MaskOf(kBodySolid));  // resets the gravity
    // Bullet gives a kinematic body the speed of its moves; a body let go starts from
    // what the game gave it (a teleport back to rest must not become a throw).
    if (b.isKinematic) {
      rb.velocity_ = Vec3(0.f);
    } else {
      body.setLinearVelocity(ToBt(rb.velocity_));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    force = true;
  }
  if (force || rb.mass != b.mass) {
    if (rb.mass <= 0 && rb.mass != b.mass)
      Log::Error(fmt::format("Rigidbody on {} has mass {}; a body needs a positive mass",
                             rb.gameObject().name, rb.mass));
    b.mass = rb.mass;
    UpdateMass(b);
  }
  if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag || step != b.dampingStep) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.dampingStep = step;
    body.setDamping(Damping(b.drag, step), Damping(b.angularDrag, step));
  }
  if (force || rb.useGravity != b.useGravity) {
    b.useGravity = rb.useGravity;
    body.setFlags(b.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
  }
  if (force || rb.detectCollisions != b.detectCollisions) {
    b.detectCollisions = rb.detectCollisions;
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(b.detectCollisions ? flags
                                              : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  if (force || rb.constraints != b.constraints) {
    b.constraints = rb.constraints;
    body.setLinearFactor(ToBt(FreeAxes(b.constraints, RigidbodyConstraints::FreezePositionX)));
    body.setAngularFactor(ToBt(FreeAxes(b.constraints, RigidbodyConstraints::FreezeRotationX)));
  }
}

}  // namespace hatch
