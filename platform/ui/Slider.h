#pragma once
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace hatch {

// A horizontal control for a value between minValue and maxValue (left to right),
// optionally whole numbers only. Pressing or dragging sets the value under the pointer.
class Slider final : public Selectable {
  HATCH_COMPONENT(Slider, Selectable)

 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  // Values round to the nearest whole number, halves to even.
  bool wholeNumbers = false;
  // Shown by the value: the fill stretches from the left to it, the handle sits on it.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Raised with the new value whenever SetValue or the pointer changes it.
  Event<float> onValueChanged;

  float value() const { return Constrain(value_); }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value's place between min (0) and max (1).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(Vec2 screen) override { OnDrag(screen); }
  void OnDrag(Vec2 screen) override;
  void Awake() override { UpdateVisuals(); }

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  float value_ = 0.f;
};

}  // namespace hatch
