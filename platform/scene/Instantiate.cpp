/*
 * Copies an object and its subtree in two passes. The first builds the new objects and components
 * and records which original each stands for. The second copies field values, so a reference to
 * something inside the subtree can be turned to its copy, even one built later in the walk. Only
 * then is the copy linked to its parent or the scene's roots and its activation refreshed.
 */
#include "platform/scene/Instantiate.h"

#include <unordered_map>

namespace hatch {

// Arrays recurse by element, so references inside them are remapped too: {A, B}, with only A in
// the cloned tree, becomes {copy of A, B}.
void CopyFieldValue(const ValueType& type, void* dst, const void* src,
                    const std::function<Object*(Object*)>& remap) {
  switch (type.kind) {
    case ValueKind::Array: {
      const std::size_t n = type.size(src);
      type.resize(dst, n);
      for (std::size_t i = 0; i < n; ++i)
        CopyFieldValue(*type.element, type.at(dst, i), type.at(const_cast<void*>(src), i), remap);
      break;
    }
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
      type.setRef(dst, remap(type.getRef(src)));
      break;
    default:
      type.copy(dst, src);
  }
}

// Serves a single clone: map_ and pairs_ are never cleared, so each Instantiate call makes a new
// one.
class Instantiator {
 public:
  explicit Instantiator(Scene& target) : target_(target) {}

  // rotation is read whenever position is given, so pass both or neither.
  GameObject* Clone(const GameObject& original, Transform* parent, const Vec3* position = nullptr,
                    const Quat* rotation = nullptr) {
    GameObject* copy = CloneTree(original);
    for (auto& [from, to] : pairs_) CopyFields(*from, *to);
    Transform& t = copy->transform();
    if (parent) {
      t.parent_ = parent;
      parent->children_.push_back(&t);
    } else {
      target_.AddRoot(t);
    }
    t.Invalidate();
    if (position) t.SetPositionAndRotation(*position, *rotation);
    // Comes last, so whatever the scene starts now finds the fields, links and pose in place.
    target_.RefreshActivation(*copy);
    return copy;
  }

 private:
  GameObject* CloneTree(const GameObject& original) {
    // Passing false keeps the copy out of the scene's roots; Clone links the top one, and the loop
    // below links the children.
    auto* copy = new GameObject(target_, original.name, false);
    copy->tag = original.tag;
    copy->layer = original.layer;
    // Written directly because SetActive would refresh the scene on a half-built tree.
    copy->activeSelf_ = original.activeSelf_;
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    map_[&original] = copy;
    map_[&from] = &to;
    // Starts at 1 because index 0 is the transform, which the constructor made and whose pose was
    // copied above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
      const Component& source = *original.components_[i];
      const ComponentType& type = source.GetType();
      if (!type.create) continue;
      Component* c = copy->Attach(type.create());
      c->enabled_ = source.enabled_;
      map_[&source] = c;
      pairs_.emplace_back(&source, c);
    }
    for (Transform* child : from.children_) {
      GameObject* childCopy = CloneTree(child->gameObject());
      childCopy->transform_->parent_ = &to;
      to.children_.push_back(childCopy->transform_);
    }
    return copy;
  }

  void CopyFields(const Component& from, Component& to) {
    auto remap = [this](Object* o) -> Object* {
      auto it = map_.find(o);
      // A reference to something outside the cloned tree is kept as it is, and null stays null.
      return it == map_.end() ? o : it->second;
    };
    for (const FieldInfo* field : from.GetType().AllFields())
      CopyFieldValue(*field->type, field->address(to), field->address(const_cast<Component&>(from)),
                     remap);
  }

  Scene& target_;
  std::unordered_map<const Object*, Object*> map_;
  std::vector<std::pair<const Component*, Component*>> pairs_;
};

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  // A given parent decides the scene, even when another one is current.
  Scene& target = parent ? parent->gameObject().scene() : Scene::Current();
  return Instantiator(target).Clone(original, parent);
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  Scene& target = parent ? parent->gameObject().scene() : Scene::Current();
  return Instantiator(target).Clone(original, parent, &position, &rotation);
}

Component* InstantiateComponent(const Component& component, Transform* parent) {
  const GameObject& original = component.gameObject();
  // The whole object and its subtree are cloned, not the one component alone.
  GameObject* copy = Instantiate(original, parent);
  const auto& list = original.components();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &component) return copy->components()[i].get();
  return nullptr;
}

}  // namespace hatch
