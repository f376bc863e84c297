#include "platform/ui/GraphicRaycaster.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"

namespace hatch {

Graphic* GraphicRaycaster::Raycast(Vec2 screenPoint, Vec2 screenPixels) const {
  const Canvas* canvas = GetComponent<Canvas>();
  if (!isActiveAndEnabled() || !canvas || !canvas->isActiveAndEnabled()) return nullptr;
  Graphic* hit = nullptr;
  // Later elements draw on top, so the last one containing the point wins.
  UiLayout::Walk(*canvas, screenPixels, [&](Transform& element, const UiPlacement& placed) {
    for (const auto& component : element.gameObject().components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
          placed.Contains(screenPoint))
        hit = graphic;
    }
  });
  return hit;
}

// Receivers need someone to hand them the pointer.
void GraphicRaycaster::OnEnable() {
  EventSystem::current();
}

HATCH_REGISTER(GraphicRaycaster, [](auto&) {})

}  // namespace hatch
