#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/physics/BodySettings.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/DebugLineDrawer.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/StaticGridBroadphase.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

constexpr float kLongestRay = 1e4f;  // an endless ray, kept short enough for float precision
constexpr float kSleepLinear = 0.1f, kSleepAngular = 0.1f;
constexpr std::size_t kChainRoom = 16;  // transforms from a parked collider up to its body
const btVector3 kStaticColor(0.7f, 0.7f, 0.7f), kTriggerColor(1.f, 0.85f, 0.2f),
    kBodyColor(0.3f, 1.f, 0.4f);

BodyProxy* BodyOf(const btCollisionObject* o) {
  auto* p = static_cast<ProxyBase*>(o->getUserPointer());
  return p->isBody ? static_cast<BodyProxy*>(p) : static_cast<ColliderProxy*>(p)->body;
}

// A collider's shape carries its layer (user index 2) and the layers that meet it (user
// index, a row of the matrix), so the narrow phase's question about each child of a compound
// reads only the two shapes it has just read for their bounds. Other shapes (a body's
// compound, an out-of-range layer) keep -1 and meet everything.
void MarkLayer(btCollisionShape& shape, const LayerTable& layers, int layer) {
  const bool known = layer >= 0 && layer < LayerTable::kCount;
  std::uint32_t row = 0;
  for (int other = 0; other < LayerTable::kCount; ++other)
    if (layers.Collides(layer, other)) row |= 1u << other;
  shape.setUserIndex(static_cast<int>(row));
  shape.setUserIndex2(known ? layer : -1);
}

bool LayersMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const int layerB = b->getUserIndex2();
  if (a->getUserIndex2() < 0 || layerB < 0) return true;
  return (static_cast<std::uint32_t>(a->getUserIndex()) >> layerB) & 1u;
}

// Groups and masks, nothing between the parts of one body, and the layer matrix. A body's
// solids share its compound: Bullet asks LayersMeet about each child of it instead.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    // Equal tags are one body's parts; without tags (statics, bodies past the last tag) only
    // the objects tell.
    const int tag = TagOf(a->m_collisionFilterGroup);
    if (tag == TagOf(b->m_collisionFilterGroup)) {
      if (tag) return false;
      BodyProxy* bodyA = BodyOf(objectA);
      if (bodyA && bodyA == BodyOf(objectB)) return false;
    }
    return LayersMeet(objectA->getCollisionShape(), objectB->getCollisionShape());
  }
};

// Where a collider's shape sits relative to its body (the body's scale included), from the
// local values alone: exact, so an unmoved limb is never pushed again.
Pose PoseInBody(const Collider& c, const Transform& bodyTransform) {
  Vec3 point = c.center();
  Quat rotation = kIdentity;
  for (const Transform* t = &c.transform(); t != &bodyTransform; t = t->parent()) {
    point = t->localRotation() * (t->localScale() * point) + t->localPosition();
    rotation = t->localRotation() * rotation;
  }
  return {point * bodyTransform.lossyScale(), rotation};
}

Pose WorldPose(const Collider& c) {
  const Transform& t = c.transform();
  return {t.TransformPoint(c.center()), t.rotation()};
}

// A body's trigger in the world, from the body's pose and its place in the body: what moves
// only with its body is placed without reading its own transform.
Pose OnBody(const Vec3& position, const Quat& rotation, const Pose& inBody) {
  return {position + rotation * inBody.position, rotation * inBody.rotation};
}

// The nearest solid collider on the asked layers.
struct LayerRay final : btCollisionWorld::ClosestRayResultCallback {
  LayerRay(const btVector3& from, const btVector3& to, int layerMask)
      : ClosestRayResultCallback(from, to), layerMask(layerMask) {
    m_collisionFilterGroup = kRay;
    m_collisionFilterMask = kStaticSolid | kBodySolid;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = Resolve(r);
    if (!c) return m_closestHitFraction;
    const int layer = c->gameObject().layer;
    if (layer < 0 || layer >= Layers::kCount || !((layerMask >> layer) & 1))
      return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  static Collider* Resolve(const btCollisionWorld::LocalRayResult& r) {
    auto* p = static_cast<ProxyBase*>(r.m_collisionObject->getUserPointer());
    if (!p->isBody) return static_cast<ColliderProxy*>(p)->collider;
    // A body's compound reports the child it hit as the triangle index.
    auto* body = static_cast<BodyProxy*>(p);
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (child < 0 || child >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[child]->collider;
  }
  int layerMask;
  Collider* collider = nullptr;
};

}  // namespace

struct PhysicsWorld::Impl final : Transform::Watcher {
  explicit Impl(PhysicsWorld& owner) : self(owner) {
    world.setGravity(btVector3(0, -9.81f, 0));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setDebugDrawer(&drawer);
    // Statics sleep: Bullet leaves their bounds alone and we refresh the ones that move.
    world.setForceUpdateAllAabbs(false);
    // Moving proxies meet each other once per step, tree against tree, instead of one
    // query each; and the moving tree is tidied a little every step, as it churns most.
    broadphase.tree().m_deferedcollide = true;
    broadphase.tree().m_dupdates = 1;
    gCompoundChildShapePairCallback = LayersMeet;
    gCompoundCompoundChildShapePairCallback = LayersMeet;
  }
  ~Impl() {
    for (auto& c : colliders) {
      if (c->object) RemoveObject(*c);
      if (!c->body) c->collider->transform().SetWatcher(nullptr);
      c->collider->proxy_ = nullptr;
      c->collider->serial_ = 0;
    }
    for (auto& b : bodies) {
      world.removeRigidBody(b->body.get());
      b->rigidbody->proxy_ = nullptr;
    }
    for (Collider* c : spares) c->spare_->world = nullptr;  // no longer listed anywhere
    world.setDebugDrawer(nullptr);
  }

  // ---- registration --------------------------------------------------------------

  void FlushPending() {
    for (std::size_t i = 0; i < pending.size(); ++i) {
      Collider* c = pending[i].get();
      if (c && !c->proxy_ && c->isActiveAndEnabled()) Register(*c);
    }
    pending.clear();
    for (auto& b : bodies)
      if (b->compoundDirty) RebuildCompound(*b);
  }

  BodyProxy* NearestBody(Collider& c, std::vector<Transform*>& chain) {
    chain.clear();
    for (Transform* t = &c.transform(); t; t = t->parent()) {
      chain.push_back(t);
      auto* rb = t->gameObject().GetComponent<Rigidbody>();
      if (rb && rb->proxy_) return rb->proxy_;
    }
    return nullptr;
  }

  // A collider's Bullet side while it is switched off: listed here, so the lists a
  // registration fills always have room for every spare to come back at once.
  void KeepSpare(Collider& c, std::unique_ptr<ColliderProxy> spare) {
    spare->world = &self;
    spare->index = spares.size();
    c.spare_ = std::move(spare);
    spares.push_back(&c);
    MakeRoom();
  }

  // Room for every collider this world knows (in it, or holding a spare of it): a spare that
  // comes back, or a collider that leaves, never grows a list.
  void MakeRoom() {
    const auto room = [](auto& list, std::size_t needed) {
      if (list.capacity() < needed) list.reserve(std::max(needed, 2 * list.capacity()));
    };
    const std::size_t known = colliders.size() + spares.size();
    room(colliders, known);
    room(spares, known);
    room(moving, moving.size() + spares.size());
    room(pending, spares.size());
    room(awake, spares.size());
  }

  std::unique_ptr<ColliderProxy> TakeSpare(Collider& c) {
    if (PhysicsWorld* keeper = c.spare_->world) keeper->Forget(c);
    return std::move(c.spare_);
  }

  void ForgetSpare(Collider& c) {
    const std::size_t at = c.spare_->index;
    spares[at] = spares.back();
    spares[at]->spare_->index = at;
    spares.pop_back();
    c.spare_->world = nullptr;
  }

  // Gives `p` a Bullet shape for `shape`, unless the one it has was made from it, marked
  // with its layer.
  void Shape(ColliderProxy& p, const ColliderShape& shape) {
    if (!p.shape || !(shape == p.builtShape)) {
      p.builtShape = shape;
      p.shape = MakeBulletShape(shape);
      p.shape->setUserPointer(&p);
    }
    MarkLayer(*p.shape, layers, p.layer);
  }

  // A static or a trigger has a collision object of its own; a body's solid lives in its
  // body's compound.
  static void NeedObject(ColliderProxy& p) {
    if (p.object) return;
    p.object = std::make_unique<btCollisionObject>();
    p.object->setUserPointer(&p);
  }

  // Whether a collider will be a body's solid once its body is in the world.
  static bool UnderBody(Collider& c) {
    if (c.isTrigger()) return false;
    for (Transform* t = &c.transform(); t; t = t->parent())
      if (t->gameObject().GetComponent<Rigidbody>()) return true;
    return false;
  }

  // The Bullet side of a collider not in the world, made ahead (see Prepare).
  void Park(Collider& c) {
    if (c.proxy_ || c.spare_) return;
    auto spare = std::make_unique<ColliderProxy>();
    spare->chain.reserve(kChainRoom);
    Shape(*spare, c.ScaledShape(c.transform().lossyScale()));
    if (!UnderBody(c)) NeedObject(*spare);
    KeepSpare(c, std::move(spare));
  }

  // A collider switched on again gets back the Bullet side it had: a pooled object comes
  // and goes without making new shapes or objects.
  void Register(Collider& c) {
    std::unique_ptr<ColliderProxy> owned =
        c.spare_ ? TakeSpare(c) : std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.world = &self;
    p.collider = &c;
    p.owner = &c.gameObject();
    p.transform = &c.transform();
    p.trigger = c.isTrigger();
    p.layer = c.gameObject().layer;
    p.body = NearestBody(c, p.chain);
    p.version = c.transform().version();
    p.scale = c.transform().lossyScale();
    p.dirty = false;
    p.child = -1;
    Shape(p, c.ScaledShape(p.scale));
    p.index = colliders.size();
    c.proxy_ = &p;
    c.serial_ = p.serial = nextSerial++;
    if (nextSerial == 0) nextSerial = 1;
    colliders.push_back(std::move(owned));
    MakeRoom();
    if (p.body) {
      p.movingIndex = moving.size();
      moving.push_back(&p);
    } else {
      c.transform().SetWatcher(this);
    }

    if (p.body && !p.trigger) {
      p.object.reset();  // a static or a trigger in its last life
      p.pose = PoseInBody(c, *p.body->transform);
      p.body->solids.push_back(&p);
      p.body->compoundDirty = true;
      return;
    }
    NeedObject(p);
    p.object->setCollisionShape(p.shape.get());
    const int flags = p.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(p.trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                          : flags);
    p.object->setActivationState(ACTIVE_TAG);
    p.object->setCustomDebugColor(p.trigger ? kTriggerColor : kStaticColor);
    if (p.body) {
      p.inBody = PoseInBody(c, *p.body->transform);
      p.pose = OnBody(p.body->transform->position(), p.body->transform->rotation(), p.inBody);
    } else {
      p.pose = WorldPose(c);
    }
    p.object->setWorldTransform(p.pose.ToBullet());
    // A body's solids live in its compound; only its triggers get objects of their own.
    const int group = p.body ? kBodyTrigger : (p.trigger ? kStaticTrigger : kStaticSolid);
    if (p.body) {
      world.addCollisionObject(p.object.get(), Tagged(group, p.body->tag), MaskOf(group));
      return;
    }
    // Statics stay out of Bullet's object list, which every step walks whole (bounds,
    // islands): only the broadphase holds them, and only their cells are ever looked at.
    btVector3 min, max;
    p.shape->getAabb(p.object->getWorldTransform(), min, max);
    p.object->setBroadphaseHandle(broadphase.createProxy(
        min, max, p.shape->getShapeType(), p.object.get(), group, MaskOf(group), &dispatcher));
    world.updateSingleAabb(p.object.get());
    Wake(p);
  }

  void RemoveObject(ColliderProxy& p) {
    if (p.body) {
      world.removeCollisionObject(p.object.get());
      return;
    }
    btBroadphaseProxy* handle = p.object->getBroadphaseHandle();
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher);
    broadphase.destroyProxy(handle, &dispatcher);
    p.object->setBroadphaseHandle(nullptr);
  }

  // A static that moved (or arrived) takes part in the next step; then it sleeps again.
  // Bodies asleep where it now stands wake up, or it would sink into them unnoticed.
  void Wake(ColliderProxy& p) {
    p.object->setActivationState(ACTIVE_TAG);
    awake.push_back(p.collider);
    struct WakeBodies : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object);
            body && !body->isStaticOrKinematicObject())
          body->activate(true);
        return true;
      }
    } wake;
    btVector3 min, max;
    p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), min, max);
    world.getBroadphase()->aabbTest(min, max, wake);
  }

  void SleepStatics() {
    for (const Ref<Collider>& ref : awake) {
      Collider* c = ref.get();
      if (c && c->proxy_ && c->proxy_->object && !c->proxy_->body)
        c->proxy_->object->setActivationState(ISLAND_SLEEPING);
    }
    awake.clear();
  }

  void Unregister(ColliderProxy& p) {
    if (p.object) {
      RemoveObject(p);
    } else if (p.body) {
      auto& solids = p.body->solids;
      solids.erase(std::find(solids.begin(), solids.end(), &p));
      RebuildCompound(*p.body);  // before the shape it still holds goes
    }
    if (p.body) {
      std::swap(moving[p.movingIndex], moving.back());
      moving[p.movingIndex]->movingIndex = p.movingIndex;
      moving.pop_back();
    } else {
      Unwatch(p);
    }
    Collider& c = *p.collider;
    c.proxy_ = nullptr;
    c.serial_ = 0;
    const std::size_t at = p.index;
    std::swap(colliders[at], colliders.back());
    colliders[at]->index = at;
    std::unique_ptr<ColliderProxy> spare = std::move(colliders.back());
    colliders.pop_back();
    KeepSpare(c, std::move(spare));  // for when it comes back
  }

  // The transform stays watched while another static collider of this world is on it.
  void Unwatch(ColliderProxy& p) {
    Transform& t = p.collider->transform();
    for (const auto& component : t.gameObject().components()) {
      auto* other = dynamic_cast<Collider*>(component.get());
      if (other && other != p.collider && other->proxy_ && other->proxy_->world == &self &&
          !other->proxy_->body)
        return;
    }
    t.SetWatcher(nullptr);
  }

  // A watched transform moved: its statics are looked at in the next step.
  void Moved(Transform& t) override {
    for (const auto& component : t.gameObject().components()) {
      auto* c = dynamic_cast<Collider*>(component.get());
      if (c && c->proxy_ && c->proxy_->world == &self && !c->proxy_->body) MarkChanged(*c);
    }
  }

  void MarkChanged(Collider& c) {
    ColliderProxy& p = *c.proxy_;
    if (p.dirty) return;
    p.dirty = true;
    changed.push_back(&c);
  }

  // Sends its exits, then takes it out; `andReadd` lets it come back at the next step,
  // under whatever body is nearest then.
  void Detach(Collider& c, bool andReadd) {
    if (!c.proxy_) return;
    events.Forget(c);
    if (c.proxy_) Unregister(*c.proxy_);  // a callback may have taken it out already
    if (andReadd) pending.push_back(&c);
  }

  void RegisterBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.world = &self;
    b.isBody = true;
    b.rigidbody = &rb;
    b.transform = &rb.transform();
    b.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.body->setCustomDebugColor(kBodyColor);
    b.position = rb.transform().position();
    b.rotation = rb.transform().rotation();
    b.body->setWorldTransform(btTransform(ToBt(b.rotation), ToBt(b.position)));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.index = bodies.size();
    b.tag = TakeTag();
    rb.proxy_ = &b;
    bodies.push_back(std::move(owned));
    world.addRigidBody(b.body.get(), Tagged(kBodySolid, b.tag), MaskOf(kBodySolid));
    BodySettings::Apply(world, b, true);
    // Colliders already in the world below it may now belong to it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
      if (c->proxy_ && NearestBody(*c, scratchChain) != c->proxy_->body) reattach.push_back(c);
  }

  // A tag no body in the world holds; 0 once all are taken. The free list has room for every
  // tag handed out, so a body leaving never grows it.
  int TakeTag() {
    if (!freeTags.empty()) {
      const int tag = freeTags.back();
      freeTags.pop_back();
      return tag;
    }
    if (nextTag == kTagCount) return 0;
    const auto handedOut = static_cast<std::size_t>(nextTag);
    if (freeTags.capacity() < handedOut) freeTags.reserve(2 * handedOut);
    return nextTag++;
  }

  void UnregisterBody(BodyProxy& b) {
    for (std::size_t i = 0; i < colliders.size();) {
      ColliderProxy& p = *colliders[i];
      if (p.body != &b) {
        ++i;
        continue;
      }
      Detach(*p.collider, true);
      i = 0;  // the list changed under us
    }
    Rigidbody& rb = *b.rigidbody;
    if (!rb.proxy_) return;  // a callback of those exits took it out already
    if (!b.isKinematic) rb.velocity_ = FromBt(b.body->getLinearVelocity());  // kept for later
    world.removeRigidBody(b.body.get());
    rb.proxy_ = nullptr;
    if (b.tag) freeTags.push_back(b.tag);
    const std::size_t at = b.index;
    std::swap(bodies[at], bodies.back());
    bodies[at]->index = at;
    bodies.pop_back();
  }

  // ---- pushing the scene into Bullet ---------------------------------------------

  void RebuildCompound(BodyProxy& b) {
    for (int i = b.compound->getNumChildShapes() - 1; i >= 0; --i)
      b.compound->removeChildShapeByIndex(i);
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
      b.solids[i]->child = static_cast<int>(i);
      b.compound->addChildShape(b.solids[i]->pose.ToBullet(), b.solids[i]->shape.get());
    }
    b.compoundDirty = false;
    BodySettings::UpdateMass(b);
    world.updateSingleAabb(b.body.get());
  }

  void PushBody(BodyProxy& b) {
    BodySettings::Apply(world, b, false);
    const Transform& t = *b.transform;
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (position != b.position || rotation != b.rotation) {
      // Moved by the game: a teleport for a dynamic body, the path of a kinematic one.
      b.position = position;
      b.rotation = rotation;
      b.body->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
      if (!b.isKinematic) {
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.body->activate(true);
      }
      world.updateSingleAabb(b.body.get());
    }
    b.velocityBefore = b.body->getLinearVelocity();
  }

  // False when the collider must be registered again (new body or trigger flag). A body's
  // unmoved collider costs a compare of its transform's version; a static is only looked at
  // when its transform or a setter told that it changed.
  bool PushCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    const bool changed = p.dirty;
    p.dirty = false;
    if (changed && c.isTrigger() != p.trigger) return false;
    const Transform& transform = *p.transform;
    const std::uint32_t version = transform.version();
    const bool moved = version != p.version;
    if (!moved && !changed) return true;
    if (!changed && p.body && version == p.body->version) {
      p.version = version;  // carried by its body alone: its place in it and its scale stand
      if (p.object) Place(p, OnBody(p.body->position, p.body->rotation, p.inBody), false);
      return true;
    }
    if (moved) {
      // Reparented, here or above: the nearest body may have changed.
      std::size_t k = 0;
      for (const Transform* t = &transform; t; t = t->parent(), ++k) {
        if (k >= p.chain.size() || p.chain[k] != t) return false;
        if (p.body && t == p.body->transform) break;
      }
      if (!p.body && k != p.chain.size()) return false;
      p.version = version;
      p.scale = transform.lossyScale();
    }

    const ColliderShape shape = c.ScaledShape(p.scale);
    const bool reshaped = !(shape == p.builtShape);
    if (reshaped) {
      // A body's compound still points at the old shape until it is rebuilt at the end of
      // the push, and a sibling moved in the same push makes it read every child's bounds.
      retiredShapes.push_back(std::move(p.shape));
      Shape(p, shape);
      if (p.object) p.object->setCollisionShape(p.shape.get());
    }
    if (p.object) {
      if (!p.body) {
        Place(p, WorldPose(c), reshaped);
      } else {
        p.inBody = PoseInBody(c, *p.body->transform);
        Place(p, OnBody(p.body->position, p.body->rotation, p.inBody), reshaped);
      }
    } else {
      const Pose pose = PoseInBody(c, *p.body->transform);
      if (reshaped) {
        ++pushed;
        p.pose = pose;
        p.body->compoundDirty = true;  // the compound still holds the old shape
      } else if (!(pose == p.pose)) {
        ++pushed;
        p.pose = pose;
        p.body->compound->updateChildTransform(p.child, pose.ToBullet(), false);
        p.body->childMoved = true;
      }
    }
    return true;
  }

  // Puts a collider's own object (a static's or a trigger's) at `pose`, when it moved or
  // was reshaped.
  void Place(ColliderProxy& p, const Pose& pose, bool reshaped) {
    if (!reshaped && pose == p.pose) return;
    ++pushed;
    p.pose = pose;
    p.object->setWorldTransform(pose.ToBullet());
    // An awake body's trigger is in Bullet's object list, whose bounds the step works out
    // anyway; a static is not, and a sleeping object is skipped.
    if (!p.body || !p.object->isActive()) world.updateSingleAabb(p.object.get());
    if (!p.body) Wake(p);
  }

  void PushScene() {
    FlushReattach();
    FlushPending();
    for (auto& b : bodies) PushBody(*b);
    pushed = 0;
    // Layers are written as plain values: when any changed, every collider's is compared.
    if (ObjectLayer::changes() != layerChanges) {
      layerChanges = ObjectLayer::changes();
      for (auto& p : colliders)
        if (p->owner->layer != p->layer) reattach.push_back(p->collider);
    }
    for (ColliderProxy* p : moving)
      if (!PushCollider(*p)) reattach.push_back(p->collider);
    for (std::size_t i = 0; i < changed.size(); ++i) {
      Collider* c = changed[i].get();
      if (c && c->proxy_ && c->proxy_->dirty && !PushCollider(*c->proxy_)) reattach.push_back(c);
    }
    changed.clear();
    for (auto& b : bodies)
      if (b->childMoved) {
        b->compound->recalculateLocalAabb();
        b->childMoved = false;
      }
    FlushReattach();
    FlushPending();
    retiredShapes.clear();
  }

  void FlushReattach() {
    for (std::size_t i = 0; i < reattach.size(); ++i)
      if (Collider* c = reattach[i].get()) Detach(*c, true);
    reattach.clear();
  }

  // ---- after the step --------------------------------------------------------------

  void WriteBack() {
    for (auto& b : bodies) {
      Transform& t = *b->transform;
      if (!b->isKinematic && b->body->isActive()) {
        const btTransform& pose = b->body->getWorldTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Read back what the transform holds, so the next push sees no move.
        b->position = t.position();
        b->rotation = t.rotation();
      }
      b->version = t.version();
    }
  }

  // The proxy of a manifold's side: everything a contact needs is there, so the colliders
  // themselves are not read.
  static ColliderProxy* ProxyAt(const btCollisionObject* o, int child) {
    auto* p = static_cast<ProxyBase*>(o->getUserPointer());
    if (!p->isBody) return static_cast<ColliderProxy*>(p);
    auto* body = static_cast<BodyProxy*>(p);
    if (child < 0 || child >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[child];
  }

  void CollectContacts() {
    btDispatcher& d = *world.getDispatcher();
    events.Begin(static_cast<std::size_t>(d.getNumManifolds()));  // one pair a manifold at most
    for (int i = 0; i < d.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
      for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        ColliderProxy* a = ProxyAt(m.getBody0(), pt.m_index0);
        ColliderProxy* b = ProxyAt(m.getBody1(), pt.m_index1);
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        if (trigger && pt.getDistance() > 0) continue;  // near, not touching
        if (!Reports(a->body, b->body, trigger)) break;
        const btVector3 va = a->body ? a->body->velocityBefore : btVector3(0, 0, 0);
        const btVector3 vb = b->body ? b->body->velocityBefore : btVector3(0, 0, 0);
        ContactPair pair{
            .key = ContactPair::Key(a->serial, b->serial),
            .a = a->collider,
            .b = b->collider,
            .trigger = trigger,
            .point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
            .normal = FromBt(pt.m_normalWorldOnB),
            .relativeVelocity = FromBt(vb - va)};
        if (b->serial < a->serial) {
          std::swap(pair.a, pair.b);
          pair.normal = -pair.normal;
          pair.relativeVelocity = -pair.relativeVelocity;
        }
        events.Found(pair);
        break;  // one manifold holds one pair of colliders
      }
    }
  }

  // Triggers need a body on one side; contacts a body that the solver moves.
  static bool Reports(const BodyProxy* a, const BodyProxy* b, bool trigger) {
    if ((a && !a->detectCollisions) || (b && !b->detectCollisions)) return false;
    if (trigger) return a || b;
    return (a && !a->isKinematic) || (b && !b->isKinematic);
  }

  void Draw() {
    lines.clear();
    if (!debug) return;
    world.debugDrawWorld();
    for (const auto& p : colliders)  // statics are not in Bullet's object list
      if (p->object && !p->body)
        world.debugDrawObject(p->object->getWorldTransform(), p->shape.get(),
                              p->trigger ? kTriggerColor : kStaticColor);
  }

  PhysicsWorld& self;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  StaticGridBroadphase broadphase{kStaticSolid | kStaticTrigger};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  LayerTable layers;
  std::vector<DebugLine> lines;
  DebugLineDrawer drawer{lines};
  bool debug = false;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<ColliderProxy*> moving;  // colliders of bodies: looked at every step
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed once compounds rebuild
  std::vector<Ref<Collider>> changed;  // statics moved or any collider reshaped since
  std::uint32_t layerChanges = ObjectLayer::changes();
  std::vector<Ref<Collider>> pending;   // enabled, waiting for the next step
  std::vector<Ref<Collider>> reattach;  // to take out and register again
  std::vector<Ref<Collider>> awake;     // statics taking part in this step
  std::vector<Collider*> spares;        // switched off, holding a Bullet side of this world
  ContactEvents events;
  std::vector<Transform*> scratchChain;
  std::uint32_t nextSerial = 1;
  std::vector<int> freeTags;  // of bodies taken out
  int nextTag = 1;
  int pushed = 0;  // colliders pushed in the last step
};

PhysicsWorld::PhysicsWorld(FrameLoop& loop) : impl_(std::make_unique<Impl>(*this)), loop_(loop) {
  hook_ = loop_.AddHook(Phase::FixedStep, [this] { Step(Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  loop_.RemoveHook(hook_);
}

PhysicsWorld* PhysicsWorld::Current() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? &loop->Get<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Step(float seconds) {
  Impl& m = *impl_;
  m.PushScene();
  // One step of exactly `seconds`: the loop already keeps the fixed rate.
  m.world.stepSimulation(seconds, 0, seconds);
  m.SleepStatics();
  m.WriteBack();
  m.CollectContacts();
  m.events.Commit();
  m.Draw();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit) {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return false;
  impl_->FlushPending();
  const Vec3 to = origin + direction / length * std::min(maxDistance, kLongestRay);
  LayerRay ray(ToBt(origin), ToBt(to), layerMask);
  impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit() || !ray.collider) return false;
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
  hit.distance = glm::length(hit.point - origin);
  hit.collider = ray.collider;
  return true;
}

int PhysicsWorld::pushedColliders() const {
  return impl_->pushed;
}

PhysicsWorld::Load PhysicsWorld::load() const {
  btDispatcher& d = impl_->dispatcher;
  Load load{.pairs = impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs(),
            .manifolds = d.getNumManifolds()};
  for (int i = 0; i < load.manifolds; ++i)
    if (d.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++load.touching;
  return load;
}

const LayerTable& PhysicsWorld::layers() const {
  return impl_->layers;
}

void PhysicsWorld::SetLayers(const LayerTable& layers) {
  Impl& m = *impl_;
  const bool rematch = !layers.SameCollisions(m.layers);
  m.layers = layers;
  // Bullet filters a pair once, when it starts to overlap: pairs met under the old matrix
  // have to start over.
  if (rematch)
    for (auto& p : m.colliders) m.reattach.push_back(p->collider);
}

void PhysicsWorld::SetDebugDraw(bool on) {
  impl_->debug = on;
  impl_->Draw();
}

bool PhysicsWorld::debugDraw() const {
  return impl_->debug;
}
const std::vector<DebugLine>& PhysicsWorld::DebugLines() const {
  return impl_->lines;
}

void PhysicsWorld::Changed(Collider& collider) {
  if (collider.proxy_) impl_->MarkChanged(collider);
}
void PhysicsWorld::Add(Collider& collider) {
  impl_->pending.push_back(&collider);
}
void PhysicsWorld::Remove(Collider& collider) {
  impl_->Detach(collider, false);
}
void PhysicsWorld::Prepare(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) impl_->Park(*c);
}
void PhysicsWorld::Forget(Collider& collider) {
  if (collider.spare_ && collider.spare_->world == this) impl_->ForgetSpare(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
  if (!body.proxy_) impl_->RegisterBody(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.proxy_) impl_->UnregisterBody(*body.proxy_);
}

}  // namespace hatch
