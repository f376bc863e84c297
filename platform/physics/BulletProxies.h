#pragma once
// The Bullet side of colliders and bodies. Only platform/physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/Rigidbody.h"

namespace hatch {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;
struct BodyProxy;

// Broadphase groups: statics never meet statics, rays never meet triggers.
enum Group : int {
  kStaticSolid = 1 << 6,
  kStaticTrigger = 1 << 7,
  kBodySolid = 1 << 8,
  kBodyTrigger = 1 << 9,
  kRay = 1 << 10,
};

constexpr float kMinMass = 1e-7f;  // what a body with no mass weighs

inline btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

// A body's broadphase proxies (its compound and its triggers) carry its tag in the bits above
// the groups: the pair filter turns down two parts of one body from the proxies alone, where
// the tree offers every trigger its own body at every step. 0 is no tag (statics, and bodies
// past the last tag); masks never hold tag bits, so Bullet's group tests ignore them.
constexpr int kTagShift = 11;
constexpr int kTagCount = 1 << (31 - kTagShift);
inline int Tagged(int group, int tag) {
  return group | tag << kTagShift;
}
inline int TagOf(int group) {
  return group >> kTagShift;
}

inline int MaskOf(int group) {
  switch (group) {
    case kStaticSolid:
      return kBodySolid | kBodyTrigger | kRay;
    case kStaticTrigger:
      return kBodySolid | kBodyTrigger;
    case kBodySolid:
      return kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger | kRay;
    default:
      return kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger;
  }
}

// 1 for each axis from `firstAxis` (a FreezePositionX or FreezeRotationX) that may move.
inline Vec3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints firstAxis) {
  const auto bits = static_cast<std::int32_t>(constraints);
  Vec3 free(1.f);
  for (int axis = 0; axis < 3; ++axis)
    if (bits & (static_cast<std::int32_t>(firstAxis) << axis)) free[axis] = 0;
  return free;
}

// Where a shape sits. Kept in the scene's types: comparing them is cheap, and the game's
// values are compared exactly as the game wrote them.
struct Pose {
  Vec3 position{0.f};
  Quat rotation = kIdentity;
  friend bool operator==(const Pose&, const Pose&) = default;
  btTransform ToBullet() const { return btTransform(ToBt(rotation), ToBt(position)); }
};

// What a Bullet object's user pointer leads to.
struct ProxyBase {
  PhysicsWorld* world = nullptr;
  bool isBody = false;
};

// Aligned to a cache line, with what every step's check for changes reads (the transform's
// version against the body's, the dirty mark) and what contacts read (body, trigger, serial)
// on the first: a limb that only moved with its body costs one line of its proxy.
struct alignas(64) ColliderProxy : ProxyBase {
  // The collider's transform, held here so the check for changes reads it without the
  // collider.
  const Transform* transform = nullptr;
  BodyProxy* body = nullptr;                  // the body it belongs to, null when static
  std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
  Collider* collider = nullptr;
  std::uint32_t version = 0;  // of its transform when last pushed
  bool dirty = false;         // listed to be looked at in the next step
  bool trigger = false;
  std::uint32_t serial = 0;  // the collider's while registered, for contacts
  int layer = 0;             // its object's layer when registered
  const GameObject* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;  // its user pointer leads back here
  ColliderShape builtShape;                 // what `shape` was made from
  Vec3 scale{1.f};                          // the world scale it was made with
  int child = -1;                           // index in the body's compound otherwise
  Pose pose;                                // last pushed: world, or in the body
  Pose inBody;  // a body's trigger: its place in the body, which stands while only the body moves
  std::vector<Transform*> chain;  // the collider's transform up to its body (or root)
  std::size_t index = 0;          // in the world's list
  std::size_t movingIndex = 0;    // in the world's list of body colliders
};

// Aligned to a cache line, with what contacts read (velocity, solids, the flags) and what
// each of its colliders' checks reads (the version) on the first.
struct alignas(64) BodyProxy : ProxyBase {
  btVector3 velocityBefore{0, 0, 0};   // at the start of the step, for contacts
  std::vector<ColliderProxy*> solids;  // in compound child order
  // Its transform's version once the last step wrote it back: a collider of the body whose
  // transform still reads it has moved only with the body since, so its place in the body
  // and its scale stand.
  std::uint32_t version = 0;
  // Settings as last applied, to notice what the game changed.
  bool isKinematic = false, detectCollisions = true;
  bool useGravity = true;
  Transform* transform = nullptr;  // the body's, held here as every push reads it
  // The transform's pose after the last write-back or push.
  Vec3 position{0.f};
  Quat rotation = kIdentity;
  Rigidbody* rigidbody = nullptr;
  int tag = 0;  // of its broadphase proxies
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool compoundDirty = true;
  bool childMoved = false;  // its compound's bounds need working out again
  float mass = -1, drag = -1, angularDrag = -1;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float dampingStep = 0;  // the step length the damping was worked out for
  std::size_t index = 0;
};

}  // namespace hatch
