/*
 * Keeps a slider's value within its limits and shows it by moving the anchors of the fill and
 * handle. A drag becomes a fraction of the slider's width, then a value, and ends in Set, which
 * updates the visuals before it raises the event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Screen.h"
#include "platform/math/Numbers.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLayout.h"

namespace hatch {

float Slider::Constrain(float v) const {
  // Comes first because clamping lets NaN through.
  if (std::isnan(v)) v = minValue;
  // Ordering the limits allows minValue above maxValue, which std::clamp does not.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? static_cast<float>(RoundHalfEven(v)) : v;
}

void Slider::Set(float v, bool notify) {
  const float before = value();
  value_ = Constrain(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (maxValue == minValue) return 0.f;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnDrag(Vec2 screen) {
  const Vec2 pixels = Screen::size();
  const std::optional<UiPlacement> placed = UiLayout::Place(transform(), pixels);
  Vec2 local;
  if (!placed || !placed->ToLocal(screen, local) || placed->rect.size().x <= 0.f) return;
  // With a left edge at -100 and a width of 200, local x 50 gives 0.75; beyond either end the
  // value stays at that end.
  SetNormalizedValue(std::clamp((local.x - placed->rect.min.x) / placed->rect.size().x, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0.f;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

HATCH_REGISTER(Slider, [](auto& f) {
  f("minValue", &Slider::minValue);
  f("maxValue", &Slider::maxValue);
  f("wholeNumbers", &Slider::wholeNumbers);
  // Registered as the raw member, bypassing Set; value() constrains it on each read.
  f("value", &Slider::value_);
  f("fillRect", &Slider::fillRect);
  f("handleRect", &Slider::handleRect);
})

}  // namespace hatch
