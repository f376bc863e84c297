#pragma once
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

namespace hatch {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A piece of behaviour or data on a scene object. The runtime calls the hooks below;
// a component overrides the ones it needs (Update and friends only cost when overridden).
class Component : public Object {
 public:
  static const ComponentType& StaticType();
  virtual const ComponentType& GetType() const { return StaticType(); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy of a playing scene.
  bool isActiveAndEnabled() const { return enableCalled_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

 protected:
  Component() = default;
  // Runtime notifications for engine-side bases (routines and calls stop here).
  virtual void OnObjectDeactivated() {}
  virtual void OnComponentDestroyed() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Instantiator;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool onActiveObject_ = false;
  // Positions in the scene's update lists, -1 when not listed.
  int updateIndex_ = -1, fixedIndex_ = -1, lateIndex_ = -1;
};

}  // namespace hatch
