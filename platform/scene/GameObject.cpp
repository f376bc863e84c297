/*
 * Builds and tears down scene nodes, and walks the tree they form to answer activity checks and
 * component searches. Each object owns its components, while parent and child links run between
 * transforms as bare pointers. A change of the active flag or an added component is stored first
 * and then passed to the scene.
 */
#include "platform/scene/GameObject.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace hatch {

GameObject::GameObject(Scene& scene, std::string objectName, bool asRoot)
    : name(std::move(objectName)), scene_(&scene) {
  // The transform goes in first and stays at index 0, which the destructor and cloning count on.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
  if (asRoot) scene.AddRoot(*transform_);
}

GameObject::~GameObject() {
  // Children go first; none of them touches this object's lists on the way out.
  for (Transform* child : transform_->children_) {
    child->parent_ = nullptr;
    delete &child->gameObject();
  }
  transform_->children_.clear();
  while (components_.size() > 1) components_.pop_back();
  // Only the transform is left by now, so the other components could still reach it while they
  // were destroyed.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : Scene::Current();
  GameObject* object = scene.CreateObject(std::move(name));
  if (parent) object->transform_->SetParent(parent, false);
  return object;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent_) {
    const GameObject& o = t->gameObject();
    if (!o.activeSelf_ || o.dying_) return false;
  }
  return true;
}

// Sets this object's own flag only: under an inactive parent, activating it still leaves
// activeInHierarchy() false.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->RefreshActivation(*this);
}

// Sets the owner but does not tell the scene, so cloning can attach a whole tree before any
// refresh.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  return c;
}

Component* GameObject::AddComponent(const ComponentType& type) {
  // The constructor already made the one Transform that transform_ points to, so a second is
  // refused.
  if (!type.create || type.IsA(Transform::StaticType())) {
    Log::Error("Cannot add a component of type " + type.name + " to " + name);
    return nullptr;
  }
  Component* c = Attach(type.create());
  scene_->RefreshComponent(*c);
  return c;
}

// Each child repeats the activity check for itself, so an inactive branch is skipped without
// ending the search.
Component* GameObject::FindInChildren(bool includeInactive, bool (*match)(Component*)) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  for (const auto& c : components_)
    if (match(c.get())) return c.get();
  for (Transform* child : transform_->children_)
    if (Component* found = child->gameObject().FindInChildren(includeInactive, match)) return found;
  return nullptr;
}

void GameObject::ForEachInChildren(bool includeInactive,
                                   const std::function<void(Component&)>& f) const {
  if (!includeInactive && !activeInHierarchy()) return;
  // The lists are being walked while f runs, so f must not add or remove components or children
  // here.
  for (const auto& c : components_) f(*c);
  for (Transform* child : transform_->children_)
    child->gameObject().ForEachInChildren(includeInactive, f);
}

// Starts at this object, so its own match wins over an ancestor's; inactive objects are searched
// too.
Component* GameObject::FindInParents(bool (*match)(Component*)) const {
  for (Transform* t = transform_; t; t = t->parent_)
    for (const auto& c : t->gameObject().components_)
      if (match(c.get())) return c.get();
  return nullptr;
}

}  // namespace hatch
