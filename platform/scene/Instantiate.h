#pragma once
#include "platform/scene/Scene.h"

namespace hatch {

// A deep copy of `original` and its children under `parent` (the current scene's root when
// null), keeping local values. Registered fields are copied; references that point inside
// the original tree are redirected into the copy, others are kept. The copy is awoken and
// enabled as it becomes active.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

// The copy's counterpart of a component on the original.
Component* InstantiateComponent(const Component& component, Transform* parent);
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  return dynamic_cast<T*>(InstantiateComponent(component, parent));
}

// Copies one field value (arrays element by element), redirecting references found in `remap`.
void CopyFieldValue(const ValueType& type, void* dst, const void* src,
                    const std::function<Object*(Object*)>& remap);

}  // namespace hatch
