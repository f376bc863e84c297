/*
 * Edits the rectangle through its corners by adjusting size and position together.
 */
#include "platform/ui/RectTransform.h"

namespace hatch {

void RectTransform::SetOffsetMin(Vec2 offset) {
  // With size 100, pivot 0.5 and position 0, moving the lower offset from -50 to -30 gives size 80
  // and position 10, so the upper offset stays 50.
  const Vec2 change = offset - offsetMin();
  sizeDelta -= change;
  anchoredPosition += change * (Vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - offsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
}

void RectTransform::Stretch() {
  anchorMin = Vec2(0.f);
  anchorMax = Vec2(1.f);
  sizeDelta = Vec2(0.f);
  anchoredPosition = Vec2(0.f);
}

HATCH_REGISTER(RectTransform, [](auto& f) {
  f("anchorMin", &RectTransform::anchorMin);
  f("anchorMax", &RectTransform::anchorMax);
  f("pivot", &RectTransform::pivot);
  f("sizeDelta", &RectTransform::sizeDelta);
  f("anchoredPosition", &RectTransform::anchoredPosition);
})

}  // namespace hatch
