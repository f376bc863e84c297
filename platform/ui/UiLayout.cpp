/*
 * Computes where UI elements sit by chaining 3x3 affine maps from the canvas down. Place recurses
 * up the parents until it meets a canvas, PlaceCanvas supplies the root map, and each step back
 * down runs PlaceChild to multiply in one more element. A placement pairs a rectangle in the
 * element's own units with the map to pixels, so hit tests go back through the inverse and screen
 * bounds go forward through the corners.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace hatch {
namespace {

glm::mat3 Affine(Vec2 translation, float degrees, Vec2 scale) {
  const float radians = glm::radians(degrees);
  const float c = std::cos(radians), s = std::sin(radians);
  // Column-major: columns are the images of x, y and the origin.
  return glm::mat3(c * scale.x, s * scale.x, 0.f, -s * scale.y, c * scale.y, 0.f, translation.x,
                   translation.y, 1.f);
}

}  // namespace

Vec2 UiPlacement::ToScreen(Vec2 local) const {
  const Vec3 p = toScreen * Vec3(local, 1.f);
  return Vec2(p.x, p.y);
}

bool UiPlacement::ToLocal(Vec2 screen, Vec2& local) const {
  // Determinant of the upper 2x2 part, the factor by which the map scales area. Near zero there is
  // no usable inverse, and `local` is left unwritten.
  const float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
  if (std::abs(det) < 1e-12f) return false;
  const Vec3 p = glm::inverse(toScreen) * Vec3(screen, 1.f);
  local = Vec2(p.x, p.y);
  return true;
}

bool UiPlacement::Contains(Vec2 screen) const {
  Vec2 local;
  return ToLocal(screen, local) && rect.Contains(local);
}

UiRect UiPlacement::ScreenBounds() const {
  const Vec2 corners[] = {ToScreen(rect.min), ToScreen({rect.max.x, rect.min.y}),
                          ToScreen(rect.max), ToScreen({rect.min.x, rect.max.y})};
  // Starts from a real corner, since starting from zero would stretch the bounds to the screen's
  // origin. Under rotation any of the four corners can be the extreme one.
  UiRect bounds{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    bounds.min = glm::min(bounds.min, c);
    bounds.max = glm::max(bounds.max, c);
  }
  return bounds;
}

namespace UiLayout {

UiPlacement PlaceCanvas(const Canvas& canvas, Vec2 screenPixels) {
  // At scale 2 a 1920x1080 screen gives a 960x540 canvas, running from (-480, -270) to (480, 270),
  // and its origin maps to pixel (960, 540).
  const float scale = canvas.ScaleFactorFor(screenPixels);
  const Vec2 size = screenPixels / scale;
  return {Affine(screenPixels * 0.5f, 0.f, Vec2(scale)), {-size * 0.5f, size * 0.5f}};
}

UiPlacement PlaceChild(const UiPlacement& parent, const Transform& child) {
  // Without a RectTransform an element fills its parent.
  Vec2 anchorMin(0.f), anchorMax(1.f), pivot(0.5f), sizeDelta(0.f), anchoredPosition(0.f);
  if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
    anchorMin = rt->anchorMin;
    anchorMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
    anchoredPosition = rt->anchoredPosition;
  }
  const Vec2 parentSize = parent.rect.size();
  const Vec2 anchorLow = parent.rect.min + anchorMin * parentSize;
  const Vec2 anchorHigh = parent.rect.min + anchorMax * parentSize;
  // The size is the anchor span plus sizeDelta: in a parent 400 wide, anchors 0 and 1 with a
  // sizeDelta of -20 give 380. With equal anchors the span is zero and sizeDelta is the whole
  // size.
  const Vec2 size = anchorHigh - anchorLow + sizeDelta;
  const Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;

  Vec2 scale(child.localScale());
  // A pressed control draws smaller without touching its Transform, so tweens on the
  // Transform's scale are left alone.
  if (const Selectable* s = child.GetComponent<Selectable>()) scale *= s->feedbackScale();
  const Vec2 offset(child.localPosition());
  const glm::mat3 local = Affine(pivotAt + offset, child.localEulerAngles().z, scale);
  // The pivot is the local origin, so rotation and scale turn about it: size 100 with pivot 0.25
  // runs from -25 to 75. The parent's map stands on the left because it applies last.
  return {parent.toScreen * local, {-pivot * size, (Vec2(1.f) - pivot) * size}};
}

std::optional<UiPlacement> Place(const Transform& element, Vec2 screenPixels) {
  if (const Canvas* canvas = element.GetComponent<Canvas>())
    return PlaceCanvas(*canvas, screenPixels);
  if (!element.parent()) return std::nullopt;
  const std::optional<UiPlacement> parent = Place(*element.parent(), screenPixels);
  if (!parent) return std::nullopt;
  return PlaceChild(*parent, element);
}

std::optional<UiRect> ScreenRect(const Transform& element, Vec2 screenPixels) {
  const std::optional<UiPlacement> placed = Place(element, screenPixels);
  if (!placed) return std::nullopt;
  return placed->ScreenBounds();
}

}  // namespace UiLayout
}  // namespace hatch
