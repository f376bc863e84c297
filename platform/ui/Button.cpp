/*
 * Keeps the pressed flag and the graphic's tint in step by sending press, release and disable
 * through SetPressed.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"

namespace hatch {

void Button::OnPointerDown(Vec2) {
  SetPressed(true);
}
void Button::OnPointerUp(Vec2) {
  SetPressed(false);
}
// A button disabled while held would otherwise stay pressed and tinted.
void Button::OnDisable() {
  SetPressed(false);
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed;
  Graphic* graphic = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (graphic) graphic->tint = pressed ? pressedColor : Color{};
}

HATCH_REGISTER(Button, [](auto& f) {
  f("pressedScale", &Button::pressedScale);
  f("pressedColor", &Button::pressedColor);
  f("targetGraphic", &Button::targetGraphic);
})

}  // namespace hatch
