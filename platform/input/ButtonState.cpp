/*
 * Turns press and release events into per-frame flags; BeginFrame must run before the frame's
 * events.
 */
#include "platform/input/ButtonState.h"

namespace hatch {

void ButtonState::BeginFrame() {
  down_ = false;
  up_ = false;
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    held_ = false;
    up_ = true;
  }
}

void ButtonState::Press() {
  if (held_ && !releaseNextFrame_) return;  // key repeat
  // A press that comes before the held-over release cancels it, so the button stays held.
  releaseNextFrame_ = false;
  if (!held_) down_ = true;
  held_ = true;
}

void ButtonState::Release() {
  if (!held_) return;
  if (down_) {
    releaseNextFrame_ = true;
    return;
  }
  held_ = false;
  up_ = true;
}

}  // namespace hatch
