/*
 * Gives components their base type record, and an enable switch that tells the scene only of real
 * changes.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"

namespace hatch {

const ComponentType& Component::StaticType() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = "Component";
    return t;
  }();
  return type;
}

// gameObject_ is null until the object attaches the component, so a constructor must not call
// this.
Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->scene().RefreshComponent(*this);
}

}  // namespace hatch
