/*
 * Forwards input queries to the InputState service of the current frame loop, looked up anew on
 * each call. Nothing is stored here; pointer() merges touch and mouse into one value, and touch
 * wins.
 */
#include "platform/input/Input.h"

#include "platform/input/InputState.h"

namespace hatch::Input {

InputState& state() {
  return FrameLoop::Current().Get<InputState>();
}

int touchCount() {
  return state().touchCount();
}
const Touch& GetTouch(int index) {
  return state().GetTouch(index);
}
Vec3 mousePosition() {
  return Vec3(state().mousePosition(), 0.f);
}
bool GetMouseButton(int button) {
  return state().GetMouseButton(button);
}
bool GetMouseButtonDown(int button) {
  return state().GetMouseButtonDown(button);
}
bool GetMouseButtonUp(int button) {
  return state().GetMouseButtonUp(button);
}
bool GetKey(std::string_view name) {
  return state().GetKey(name);
}
bool GetKeyDown(std::string_view name) {
  return state().GetKeyDown(name);
}
bool GetKeyUp(std::string_view name) {
  return state().GetKeyUp(name);
}

Pointer pointer() {
  if (touchCount() > 0) {
    const Touch& t = GetTouch(0);
    // Began sets down but not held, while a mouse press sets both. An ended touch is still listed
    // in its last frame, so its up is seen before the mouse takes over.
    return {Vec3(t.position, 0.f), t.phase == TouchPhase::Began,
            t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary,
            t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled};
  }
  return {mousePosition(), GetMouseButtonDown(0), GetMouseButton(0), GetMouseButtonUp(0)};
}

}  // namespace hatch::Input
