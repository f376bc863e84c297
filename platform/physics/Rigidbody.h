#pragma once
#include <cstdint>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

struct BodyProxy;

enum class RigidbodyConstraints : std::int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};

// A simulated body. Colliders on its object and below it (down to the next Rigidbody)
// make up its shape. The fields are read at every physics step.
class Rigidbody : public Component {
  HATCH_COMPONENT(Rigidbody, Component)

 public:
  float mass = 1;
  float drag = 0;  // per second; 0 keeps the velocity
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform; pushes dynamic bodies
  bool detectCollisions = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  bool freezeRotation() const;
  void SetFreezeRotation(bool freeze);

  // A kinematic body keeps the velocity it is given (zero once made kinematic) and starts
  // from it when it is made dynamic. Frozen position axes stay still.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);

  // A push away from `centre` of `force` × (1 − distance / radius), nothing beyond
  // `radius`; a radius of 0 pushes with the full force at any distance.
  void AddExplosionForce(float force, const Vec3& centre, float radius);

  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BodySettings;
  BodyProxy* proxy_ = nullptr;
  Vec3 velocity_{0.f};  // held while the world does not move the body
};

}  // namespace hatch

HATCH_ENUM(hatch::RigidbodyConstraints, true, {"None", 0}, {"FreezePositionX", 2},
           {"FreezePositionY", 4}, {"FreezePositionZ", 8}, {"FreezePosition", 14},
           {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
           {"FreezeRotation", 112}, {"FreezeAll", 126})
