#pragma once
// The loop's physics world: mirrors the scene's colliders and bodies into Bullet, steps it
// at every fixed step and tells components about triggers and contacts.
#include <memory>
#include <vector>

#include "platform/math/Types.h"
#include "platform/physics/DebugLine.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/FrameLoop.h"

namespace hatch {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld final : public LoopService {
 public:
  explicit PhysicsWorld(FrameLoop& loop);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current loop's world, made on first use; null when no loop runs.
  static PhysicsWorld* Current();

  // One step of `seconds`: push the scene, simulate, write poses back, send callbacks.
  // The loop calls it at every fixed step.
  void Step(float seconds);

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
               RaycastHit& hit);

  // The scene's layers and which of them meet. A new collision matrix takes effect at the
  // next step: every collider is taken out and registered again (its triggers exit and
  // enter again where they still meet).
  const LayerTable& layers() const;
  void SetLayers(const LayerTable& layers);

  // Collider shapes as lines, refreshed after every step while on.
  void SetDebugDraw(bool on);
  bool debugDraw() const;
  const std::vector<DebugLine>& DebugLines() const;

  // Colliders whose place or shape the last step handed to Bullet: the ones that moved,
  // or changed since. For tests and benchmarks of the sync.
  int pushedColliders() const;

  // What Bullet held after the last step: the broadphase's pairs (its narrow phase runs on
  // each), its contact manifolds, and those of them touching. For benchmarks of the load.
  struct Load {
    int pairs = 0, manifolds = 0, touching = 0;
  };
  Load load() const;

  // Called by the components.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Forget(Collider& collider);   // going away with the side this world kept for it
  void Changed(Collider& collider);  // a shape value or the trigger flag was set
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // Makes the Bullet side of every collider on `root` and below it (inactive ones too) that
  // is not in the world, and keeps it outside Bullet's world, where it neither collides nor
  // is pushed: switching such a collider on later makes nothing. For copies made ahead and
  // parked, like the pool's reserve.
  void Prepare(GameObject& root);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameLoop& loop_;
  int hook_;
};

}  // namespace hatch
