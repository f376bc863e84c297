#pragma once
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace hatch {

// A control that raises onClick when a press is released on it. While pressed it draws
// at pressedScale and tints its graphic by pressedColor.
class Button final : public Selectable {
  HATCH_COMPONENT(Button, Selectable)

 public:
  Event<> onClick;
  float pressedScale = 0.95f;
  Color pressedColor{0.8f, 0.8f, 0.8f, 1.f};
  // The graphic tinted while pressed; the first graphic on the button's object if unset.
  Ref<Graphic> targetGraphic;

  bool pressed() const { return pressed_; }
  float feedbackScale() const override { return pressed_ ? pressedScale : 1.f; }

  void OnPointerDown(Vec2) override;
  void OnPointerUp(Vec2) override;
  void OnPointerClick() override { onClick.Invoke(); }
  void OnDisable() override;

 private:
  void SetPressed(bool pressed);
  bool pressed_ = false;
};

}  // namespace hatch
