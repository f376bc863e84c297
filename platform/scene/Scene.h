#pragma once
// The scene: owns every object, runs the lifecycle hooks, and defers destruction to the
// end of the frame. Include this header to use the scene API.
//
//   Scene scene;
//   GameObject* crate = scene.CreateObject("Crate");
//   Destroy(crate);          // gone at the end of the frame
//   scene.FlushDestroyed();  // the frame loop does this
//
// Every operation on one object costs O(1) or O(log n) in the number of objects: each root
// knows its place in the root list, and a removed root leaves a hole compacted later.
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
  // In creation order (or as set by SetSiblingIndex).
  const std::vector<Transform*>& roots() const {
    CompactRoots();
    return roots_;
  }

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
    for (Transform* r : roots())
      if (T* t = r->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> all;
    for (Transform* r : roots()) {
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
  void AddRoot(Transform& root);
  void RemoveRoot(Transform& root);
  void MoveRoot(Transform& root, int index);
  void CompactRoots() const;

  bool playing_;
  // Null where a root left; `rootHoles_` counts those.
  mutable std::vector<Transform*> roots_;
  mutable std::size_t rootHoles_ = 0;
  // Children being walked by activation and destruction; hooks may reparent them meanwhile.
  std::vector<Ref<GameObject>> walk_;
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
