#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle; sizeDelta is the size beyond the anchors' span;
// anchoredPosition moves the pivot away from its anchor point. The object's Transform
// then applies on top, about the pivot: local position as a further offset, rotation
// about z, and scale, so transform tweens (pops, spins, slides) work on UI elements.
// Units are canvas units. An object under a canvas without a RectTransform fills its
// parent.
#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

class RectTransform final : public Component {
  HATCH_COMPONENT(RectTransform, Component)

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.f, 100.f};
  Vec2 anchoredPosition{0.f, 0.f};

  // The corners' distances from their anchors: lower-left and upper-right.
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.f) - pivot); }
  // Moves one corner, keeping the other where it is.
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Anchors at one point, so sizeDelta is the size.
  void SetAnchors(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  void Stretch();  // fills the parent: anchors 0..1, no size or offset of its own
};

}  // namespace hatch
