/*
 * Drives components through their lifecycle and tears objects down. An activation change goes
 * through RefreshActivation, which walks a subtree and has RefreshComponent compare each
 * component's flags with the state it should be in, then call the hooks that close the gap.
 * Enabled components join the update lists, and those not yet started wait in pendingStart_ for
 * RunStarts. Hooks may create, move or destroy objects, so walks go over snapshots of Refs and
 * list slots are nulled instead of erased. FlushDestroyed shrinks the update lists, so it must not
 * be called from inside a loop over them.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/OwnerScope.h"

namespace hatch {
namespace {
Scene* current = nullptr;

// Slides live entries forward in order and rewrites their stored indices, because Unlist finds a
// slot by that index alone. [A, null, C] becomes [A, C] and C's index drops from 2 to 1.
void Compact(std::vector<Component*>& list, int Component::*index) {
  std::size_t kept = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->*index = static_cast<int>(kept);
    list[kept++] = c;
  }
  list.resize(kept);
}
}  // namespace

Scene::Scene(bool playing) : playing_(playing) {}

// Clear comes first so that the teardown hooks can still reach this scene through Current() if it
// is the current one.
Scene::~Scene() {
  Clear();
  if (current == this) current = nullptr;
}

Scene& Scene::Current() {
  if (!current) {
    Log::Error("No scene is current");
    std::abort();
  }
  return *current;
}

Scene* Scene::CurrentOrNull() {
  return current;
}
void Scene::SetCurrent(Scene* scene) {
  current = scene;
}

GameObject* Scene::CreateObject(std::string name) {
  auto* object = new GameObject(*this, std::move(name));
  RefreshActivation(*object);
  return object;
}

void Scene::AddRoot(Transform& root) {
  // Compacting only once holes outnumber half the slots spreads its cost over many removals: with
  // 10 slots, 5 holes are left alone and 6 trigger it.
  if (rootHoles_ > roots_.size() / 2) CompactRoots();
  root.rootIndex_ = static_cast<int>(roots_.size());
  roots_.push_back(&root);
}

void Scene::RemoveRoot(Transform& root) {
  if (root.rootIndex_ < 0) return;
  roots_[root.rootIndex_] = nullptr;
  root.rootIndex_ = -1;
  ++rootHoles_;
}

void Scene::CompactRoots() const {
  if (rootHoles_ == 0) return;
  std::size_t kept = 0;
  for (Transform* r : roots_) {
    if (!r) continue;
    r->rootIndex_ = static_cast<int>(kept);
    roots_[kept++] = r;
  }
  roots_.resize(kept);
  rootHoles_ = 0;
}

// Holes go first so that rootIndex_ equals the sibling position. The target counts positions after
// the removal: in [A, B, C], moving A to 1 gives [B, A, C], and too large an index means last.
void Scene::MoveRoot(Transform& root, int index) {
  CompactRoots();
  if (root.rootIndex_ < 0) return;
  roots_.erase(roots_.begin() + root.rootIndex_);
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, &root);
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = static_cast<int>(i);
}

GameObject* Scene::Find(std::string_view name) const {
  for (Transform* r : roots_) {
    if (!r || !r->gameObject().activeInHierarchy()) continue;
    if (r->gameObject().name == name) return &r->gameObject();
  }
  return nullptr;
}

void Scene::List(Component& c) {
  const ComponentType& type = c.GetType();
  auto add = [&c](std::vector<Component*>& list, int& index) {
    index = static_cast<int>(list.size());
    list.push_back(&c);
  };
  if (type.hasUpdate) add(updates_, c.updateIndex_);
  if (type.hasFixedUpdate) add(fixedUpdates_, c.fixedIndex_);
  if (type.hasLateUpdate) add(lateUpdates_, c.lateIndex_);
}

void Scene::Unlist(Component& c) {
  // Slots are cleared rather than erased so that a loop running over a list stays valid.
  auto remove = [this](std::vector<Component*>& list, int& index) {
    if (index < 0) return;
    list[index] = nullptr;
    index = -1;
    listsDirty_ = true;
  };
  remove(updates_, c.updateIndex_);
  remove(fixedUpdates_, c.fixedIndex_);
  remove(lateUpdates_, c.lateIndex_);
}

// Each flag is set before its hook runs, so a hook that leads back here for the same component
// finds the step already done and does not repeat it.
void Scene::RefreshComponent(Component& c) {
  if (!playing_) return;
  Ref<Component> alive(&c);
  bool active = c.gameObject_->activeInHierarchy();
  OwnerScope scope(&c);
  if (active && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!alive) return;
    // Awake may have deactivated its own object, in which case OnEnable must not follow.
    active = c.gameObject_->activeInHierarchy();
  }
  if (active) c.onActiveObject_ = true;
  const bool shouldEnable = active && c.enabled_;
  if (shouldEnable && !c.enableCalled_) {
    c.enableCalled_ = true;
    List(c);
    // Enabling, disabling and enabling again before RunStarts queues the component twice; the
    // started_ test there drops the second entry.
    if (!c.started_) {
      const ComponentType& type = c.GetType();
      if (type.hasStart || type.hasUpdate || type.hasFixedUpdate || type.hasLateUpdate)
        pendingStart_.push_back(&c);
      else
        c.started_ = true;
    }
    c.OnEnable();
  } else if (!shouldEnable && c.enableCalled_) {
    c.enableCalled_ = false;
    Unlist(c);
    c.OnDisable();
  }
  if (alive && !active && c.onActiveObject_) {
    c.onActiveObject_ = false;
    c.OnObjectDeactivated();
  }
}

void Scene::RefreshActivation(GameObject& root) {
  if (!playing_) return;
  Ref<GameObject> alive(&root);
  for (std::size_t i = 0; i < root.components_.size() && alive; ++i)
    RefreshComponent(*root.components_[i]);
  if (!alive) return;
  // Over a snapshot: a child's OnDisable may move it elsewhere (an object parking itself in
  // a pool), which must not make its siblings skipped.
  const std::size_t base = walk_.size();
  for (Transform* child : root.transform_->children_) walk_.emplace_back(&child->gameObject());
  // walk_ is shared by nested calls as a stack: each pushes above `end` and trims back to its own
  // base. Pushing may reallocate, hence indices instead of iterators.
  const std::size_t end = walk_.size();
  for (std::size_t i = base; i < end; ++i)
    if (GameObject* child = walk_[i].get()) RefreshActivation(*child);
  walk_.resize(base);
}

void Scene::RunStarts() {
  // Components enabled by a Start land in the emptied pendingStart_ and wait for the next call.
  // One that is disabled by now is dropped without being marked started, so its next enabling
  // queues it again.
  starting_.swap(pendingStart_);
  for (const Ref<Component>& ref : starting_) {
    Component* c = ref.get();
    if (!c || c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    OwnerScope scope(c);
    c->Start();
  }
  starting_.clear();
}

namespace {
void Run(std::vector<Component*>& list, void (Component::*hook)()) {
  // Components listed during the loop wait for the next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    OwnerScope scope(c);
    (c->*hook)();
  }
}
}  // namespace

void Scene::RunFixedUpdates() {
  Run(fixedUpdates_, &Component::FixedUpdate);
}
void Scene::RunUpdates() {
  Run(updates_, &Component::Update);
}
void Scene::RunLateUpdates() {
  Run(lateUpdates_, &Component::LateUpdate);
}

void Scene::MarkForDestroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(Ref<Object>(&object));
}

void Scene::MarkForDestroy(Component& component) {
  if (component.destroyPending_) return;
  if (&component == component.gameObject_->transform_) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  component.destroyPending_ = true;
  pendingDestroy_.push_back(Ref<Object>(&component));
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; those go in the same pass.
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    // Reads null when an earlier entry already took it along, such as a child marked together with
    // its parent.
    Object* o = pendingDestroy_[i].get();
    if (!o) continue;
    if (auto* object = dynamic_cast<GameObject*>(o))
      DestroyNow(*object);
    else
      DestroyComponentNow(static_cast<Component&>(*o));
  }
  pendingDestroy_.clear();
  if (listsDirty_) {
    Compact(updates_, &Component::updateIndex_);
    Compact(fixedUpdates_, &Component::fixedIndex_);
    Compact(lateUpdates_, &Component::lateIndex_);
    listsDirty_ = false;
  }
}

void Scene::DestroyComponentNow(Component& c) {
  OwnerScope scope(&c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    Unlist(c);
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  c.OnComponentDestroyed();
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Runs the destroy hooks for a subtree, parents before children, without freeing anything itself.
// Components that never awoke get no OnDestroy.
void Scene::Retire(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    OwnerScope scope(&c);
    if (c.awoken_) c.OnDestroy();
    c.OnComponentDestroyed();
  }
  // Over a snapshot, like activation; a child that left is no longer destroyed with it.
  const std::size_t base = walk_.size();
  for (Transform* child : object.transform_->children_) walk_.emplace_back(&child->gameObject());
  const std::size_t end = walk_.size();
  for (std::size_t i = base; i < end; ++i) {
    GameObject* child = walk_[i].get();
    if (child && child->transform_->parent_ == object.transform_) Retire(*child);
  }
  walk_.resize(base);
}

// All disabling is done before the first OnDestroy of the subtree. Detaching must precede the
// delete, or the parent's child list or the root list would keep a pointer to freed memory.
void Scene::DestroyNow(GameObject& object) {
  object.dying_ = true;
  RefreshActivation(object);  // OnDisable for everything that was enabled
  Retire(object);
  object.transform_->DetachFromParent();
  delete &object;
}

void Scene::Clear() {
  // One pass over the roots, then one tidy-up; hooks on the way may make more objects.
  while (roots_.size() > rootHoles_) {
    // A hook that adds a root can trigger a compaction that shifts entries below `i`, so this pass
    // may skip some; the outer loop repeats until only holes remain.
    for (std::size_t i = 0; i < roots_.size(); ++i)
      if (Transform* root = roots_[i]) DestroyNow(root->gameObject());
    FlushDestroyed();
  }
  FlushDestroyed();
  CompactRoots();
  pendingStart_.clear();
}

void Destroy(GameObject* object) {
  if (object) object->scene().MarkForDestroy(*object);
}

void Destroy(Component* component) {
  if (component) component->gameObject().scene().MarkForDestroy(*component);
}

// Skips the queue, so `object` is already gone when this returns.
void DestroyImmediate(GameObject* object) {
  if (object) object->scene().DestroyNow(*object);
}

}  // namespace hatch
