#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace hatch {

class Component;
class Scene;
class Transform;
struct ComponentType;

// An object's layer, read and written as an int. Changes are counted over all objects, so
// a system that keeps a copy of layers (the physics world) looks at them again only after
// some layer changed.
class ObjectLayer {
 public:
  ObjectLayer(int value = 0) : value_(value) {}  // NOLINT: stands in for an int
  ObjectLayer(const ObjectLayer&) = default;
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
  ObjectLayer& operator=(int value) {
    if (value != value_) {
      value_ = value;
      changes_.fetch_add(1, std::memory_order_relaxed);
    }
    return *this;
  }
  operator int() const { return value_; }  // NOLINT: stands in for an int
  // Layer changes so far, on any object.
  static std::uint32_t changes() { return changes_.load(std::memory_order_relaxed); }

 private:
  int value_;
  static inline std::atomic<std::uint32_t> changes_{0};
};

// A named node of the scene: tag, layer, active flag, a Transform and components.
class GameObject final : public Object {
 public:
  // Made in the current scene (the parent's, when given), active.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  ObjectLayer layer = 0;

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ~GameObject() override;

 private:
  friend class Scene;
  friend class Transform;
  friend class Instantiator;
  GameObject(Scene& scene, std::string name, bool asRoot = true);
  template <class T>
  static bool Matches(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
  }
  // Pre-order over this object and its descendants (active ones only unless asked).
  Component* FindInChildren(bool includeInactive, bool (*match)(Component*)) const;
  void ForEachInChildren(bool includeInactive, const std::function<void(Component&)>& f) const;
  Component* FindInParents(bool (*match)(Component*)) const;
  Component* Attach(std::unique_ptr<Component> component);

  Scene* scene_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool dying_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace hatch

namespace hatch {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> all;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
  return all;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return dynamic_cast<T*>(FindInChildren(includeInactive, &Matches<T>));
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> all;
  ForEachInChildren(includeInactive, [&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) all.push_back(t);
  });
  return all;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  return dynamic_cast<T*>(FindInParents(&Matches<T>));
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace hatch
