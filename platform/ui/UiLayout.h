#pragma once
// Where UI elements land on the screen: each element's rectangle in its own units and the
// map from those units to screen pixels (origin bottom-left), derived from the canvas's
// scale factor, the anchors and pivots of the chain above, and the Transforms' offsets,
// z rotations and scales.
#include <optional>

#include <glm/mat3x3.hpp>

#include "platform/math/Types.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace hatch {

struct UiRect {
  Vec2 min{0.f}, max{0.f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

struct UiPlacement {
  glm::mat3 toScreen{1.f};
  UiRect rect;  // in the element's units, the pivot at the origin

  Vec2 ToScreen(Vec2 local) const;
  // False when the element is collapsed (scaled to zero) and no point maps back.
  bool ToLocal(Vec2 screen, Vec2& local) const;
  bool Contains(Vec2 screen) const;
  // Axis-aligned bounds of the placed rectangle, in pixels.
  UiRect ScreenBounds() const;
};

namespace UiLayout {
// A canvas covers the whole screen, its units' origin at the screen's centre.
UiPlacement PlaceCanvas(const Canvas& canvas, Vec2 screenPixels);
UiPlacement PlaceChild(const UiPlacement& parent, const Transform& child);
// Walks up to the nearest canvas; nothing when the element is not under one.
std::optional<UiPlacement> Place(const Transform& element, Vec2 screenPixels);
std::optional<UiRect> ScreenRect(const Transform& element, Vec2 screenPixels);

// The descendants of an element, placed under `placement`, for Walk.
template <class Visit>
void WalkChildren(const Transform& parent, const UiPlacement& placement, Visit& visit) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform& child = *parent.GetChild(i);
    if (!child.gameObject().activeSelf() || child.GetComponent<Canvas>()) continue;
    const UiPlacement placed = PlaceChild(placement, child);
    visit(child, placed);
    WalkChildren(child, placed, visit);
  }
}

// Visits the canvas's object and its active descendants in draw order: parents before
// children, siblings first to last, as visit(Transform&, const UiPlacement&). A canvas
// further down is its own surface and is skipped with its subtree.
template <class Visit>
void Walk(const Canvas& canvas, Vec2 screenPixels, Visit&& visit) {
  const UiPlacement root = PlaceCanvas(canvas, screenPixels);
  visit(canvas.transform(), root);
  WalkChildren(canvas.transform(), root, visit);
}
}  // namespace UiLayout

}  // namespace hatch
