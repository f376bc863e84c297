#pragma once
// Base of the controls the event system presses: buttons and sliders. Points are in
// screen pixels, origin bottom-left.
#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace hatch {

class Selectable : public Component {
  HATCH_COMPONENT(Selectable, Component)

 public:
  bool interactable = true;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // How much smaller the control draws right now (1 when not pressed).
  virtual float feedbackScale() const { return 1.f; }

  // From the event system: the pointer went down on this control, moves while held,
  // went up (anywhere), and went up on the control it went down on.
  virtual void OnPointerDown(Vec2) {}
  virtual void OnDrag(Vec2) {}
  virtual void OnPointerUp(Vec2) {}
  virtual void OnPointerClick() {}

 protected:
  Selectable() = default;
};

}  // namespace hatch
