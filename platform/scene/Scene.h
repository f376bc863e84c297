#pragma once
// The scene: owns every object, runs the lifecycle hooks, and defers destruction to the
// end of the frame. Include this header to use the scene API.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace hatch {

class Scene {
 public:
  // A playing scene runs hooks; a template store (playing = false) only holds objects.
  explicit Scene(bool playing = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene& Current();
  static Scene* CurrentOrNull();
  static void SetCurrent(Scene* scene);

  bool playing() const { return playing_; }
  GameObject* CreateObject(std::string name = "GameObject");
  const std::vector<Transform*>& roots() const { return roots_; }

  // Hooks, called by the frame loop.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  // Destroys what Destroy() marked this frame, then tidies the update lists.
  void FlushDestroyed();
  // Tears everything down now, with OnDisable and OnDestroy.
  void Clear();

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Transform* r : roots_)
      if (T* t = r->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> all;
    for (Transform* r : roots_) {
      auto more = r->gameObject().GetComponentsInChildren<T>(includeInactive);
      all.insert(all.end(), more.begin(), more.end());
    }
    return all;
  }
  GameObject* Find(std::string_view name) const;

  // Brings every component of `root`'s subtree in line with its activation: Awake,
  // OnEnable, OnDisable as needed.
  void RefreshActivation(GameObject& root);
  void RefreshComponent(Component& c);
  void MarkForDestroy(GameObject& object);
  void MarkForDestroy(Component& component);
  void DestroyNow(GameObject& object);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Instantiator;
  void List(Component& c);
  void Unlist(Component& c);
  void DestroyComponentNow(Component& c);
  void Retire(GameObject& object);

  bool playing_;
  std::vector<Transform*> roots_;
  std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
  std::vector<Ref<Component>> pendingStart_, starting_;
  std::vector<Ref<Object>> pendingDestroy_;
  bool listsDirty_ = false;
};

// Marks an object (with its children) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once: for tools and teardown, never during play.
void DestroyImmediate(GameObject* object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Scene::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Scene::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace hatch
