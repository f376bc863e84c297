#pragma once
// The input receiver of a canvas: finds which of the canvas's graphics a tap hits.
// Switched off, the canvas lets taps through to what lies below.
#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

class Graphic;

class GraphicRaycaster final : public Component {
  HATCH_COMPONENT(GraphicRaycaster, Component)

 public:
  // The topmost active raycast target under a screen point (pixels, origin bottom-left)
  // of the given screen size; null when nothing is hit, this receiver is off or its
  // object has no enabled canvas.
  Graphic* Raycast(Vec2 screenPoint, Vec2 screenPixels) const;

  void OnEnable() override;
};

}  // namespace hatch
