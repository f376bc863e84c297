#include "app/autoplay/Hand.h"

#include <glm/geometric.hpp>

#include "hud/Control.h"
#include "platform/input/Screen.h"

namespace hatch {

void Hand::Apply() {
  busy_ = false;
  if (!releasePending_) return;
  releasePending_ = false;
  Lift();
}

bool Hand::Press(Vec2 at) {
  if (busy_) return false;
  if (down_) {
    Lift();
    return false;
  }
  at_ = at;
  input_.TouchDown(kFinger, at_);
  down_ = busy_ = releasePending_ = true;
  ++presses_;
  return true;
}

bool Hand::Steer(Vec2 direction) {
  if (busy_) return false;
  if (down_ && !steering_) {
    Lift();
    return false;
  }
  if (!down_) {
    // The stick's base lands where the finger goes down; the drag starts next frame.
    at_ = RestPoint();
    input_.TouchDown(kFinger, at_);
    down_ = steering_ = busy_ = true;
    return true;
  }
  const float length = glm::length(direction);
  const Vec2 offset = length > 1e-4f ? direction / length * Reach() : Vec2(0.f);
  input_.TouchMove(kFinger, RestPoint() + offset);
  busy_ = true;
  return true;
}

void Hand::Rest() {
  if (!busy_ && down_) Lift();
}

void Hand::Lift() {
  input_.TouchUp(kFinger, at_);
  down_ = steering_ = false;
  busy_ = true;
}

Vec2 Hand::RestPoint() {
  // Low in the middle, clear of the HUD along the top.
  return Vec2(Screen::size().x * 0.5f, Screen::size().y * 0.35f);
}

float Hand::Reach() {
  // Just inside the stick's rim: full deflection, and the base never slides away.
  if (const Control* stick = Control::active(); stick && stick->canvas && stick->radius > 0.f)
    return 0.95f * stick->radius * stick->canvas->scaleFactor();
  return 0.08f * Screen::size().y;
}

}  // namespace hatch
