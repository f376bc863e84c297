/*
 * Collects the host's mouse, touch and key writes into the state that a frame reads. BeginFrame
 * first ages what the last frame left, then the writes change it, and the getters only look.
 * Writes are reported to the observer before they change anything, and Apply feeds such a record
 * back through the same calls, so a replay takes the same path as live input.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace hatch {

void InputState::BeginFrame() {
  for (ButtonState& b : mouse_) b.BeginFrame();
  for (auto& [name, key] : keys_) key.BeginFrame();
  // Erased before the loop below, which would otherwise turn an ended touch back into a stationary
  // one.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& f : fingers_) {
    // A touch that began and lifted within one frame gets its Ended here, one frame late, and is
    // dropped at the following BeginFrame.
    f.touch.phase = f.releaseNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
    f.releaseNextFrame = false;
    f.touch.deltaPosition = Vec2(0.f);
    f.framePosition = f.touch.position;
  }
}

void InputState::SetMousePosition(Vec2 pixels) {
  Observe(InputWrite::Kind::MousePosition, pixels);
  mousePosition_ = pixels;
}

void InputState::SetMouseButton(int button, bool down) {
  // Checked before Observe, so a recording holds no writes for buttons outside the array.
  if (button < 0 || button >= kMouseButtons) return;
  Observe(InputWrite::Kind::MouseButton, Vec2(0.f), button, down);
  if (down)
    mouse_[button].Press();
  else
    mouse_[button].Release();
}

bool InputState::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[button].held();
}
bool InputState::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[button].down();
}
bool InputState::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[button].up();
}

// The newest touch of the finger: one that ended this frame may be followed by a new one.
InputState::Finger* InputState::FindFinger(std::int64_t fingerId) {
  for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
    if (it->touch.fingerId == fingerId) return &*it;
  return nullptr;
}

void InputState::TouchDown(std::int64_t fingerId, Vec2 pixels) {
  Observe(InputWrite::Kind::TouchDown, pixels, fingerId);
  Finger* f = FindFinger(fingerId);
  if (f && f->touch.phase != TouchPhase::Ended) {
    // Already down, or lifted and put down again in the frame it began: the same press.
    f->releaseNextFrame = false;
    MoveFinger(*f, pixels);
    return;
  }
  // The frame position starts at the touch point, so moves in this first frame give a delta
  // measured from where the finger landed.
  fingers_.push_back({Touch{fingerId, pixels, Vec2(0.f), TouchPhase::Began}, pixels, false});
}

void InputState::TouchMove(std::int64_t fingerId, Vec2 pixels) {
  Observe(InputWrite::Kind::TouchMove, pixels, fingerId);
  Finger* f = FindFinger(fingerId);
  if (!f || f->touch.phase == TouchPhase::Ended) return;
  MoveFinger(*f, pixels);
}

void InputState::MoveFinger(Finger& f, Vec2 pixels) {
  f.touch.position = pixels;
  // Measured from the frame's start, not from the last move: from x 100, moves to 110 and then 130
  // leave a delta of 30.
  f.touch.deltaPosition = pixels - f.framePosition;
  // Only Stationary becomes Moved, so a finger dragged in its first frame still shows Began.
  if (f.touch.phase == TouchPhase::Stationary) f.touch.phase = TouchPhase::Moved;
}

void InputState::TouchUp(std::int64_t fingerId, Vec2 pixels) {
  Observe(InputWrite::Kind::TouchUp, pixels, fingerId);
  Finger* f = FindFinger(fingerId);
  if (!f || f->touch.phase == TouchPhase::Ended) return;
  MoveFinger(*f, pixels);
  if (f->touch.phase == TouchPhase::Began)
    f->releaseNextFrame = true;
  else
    f->touch.phase = TouchPhase::Ended;
}

void InputState::Observe(InputWrite::Kind kind, Vec2 pixels, std::int64_t id, bool down,
                         std::string_view key) const {
  if (observer_) observer_({kind, pixels, id, down, std::string(key)});
}

void InputState::Apply(const InputWrite& w) {
  using Kind = InputWrite::Kind;
  // An observer that is set during a replay sees these writes too, because they go through the
  // same calls.
  switch (w.kind) {
    case Kind::MousePosition:
      return SetMousePosition(w.pixels);
    case Kind::MouseButton:
      return SetMouseButton(static_cast<int>(w.id), w.down);
    case Kind::TouchDown:
      return TouchDown(w.id, w.pixels);
    case Kind::TouchMove:
      return TouchMove(w.id, w.pixels);
    case Kind::TouchUp:
      return TouchUp(w.id, w.pixels);
    case Kind::KeyDown:
      return KeyDown(w.key);
    case Kind::KeyUp:
      return KeyUp(w.key);
  }
}

// The reference points into fingers_, so a later TouchDown or BeginFrame may invalidate it.
const Touch& InputState::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error(fmt::format("GetTouch({}) with {} touches", index, touchCount()));
    std::abort();
  }
  return fingers_[index].touch;
}

std::string InputState::KeyName(std::string_view name) {
  std::string key(name);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

void InputState::KeyDown(std::string_view name) {
  Observe(InputWrite::Kind::KeyDown, Vec2(0.f), 0, false, name);
  // Creates the key's entry at its first press; KeyUp and the readers only look it up, so asking
  // about an unknown key adds nothing.
  keys_[KeyName(name)].Press();
}

void InputState::KeyUp(std::string_view name) {
  Observe(InputWrite::Kind::KeyUp, Vec2(0.f), 0, false, name);
  auto it = keys_.find(KeyName(name));
  if (it != keys_.end()) it->second.Release();
}

const ButtonState* InputState::FindKey(std::string_view name) const {
  auto it = keys_.find(KeyName(name));
  return it == keys_.end() ? nullptr : &it->second;
}

bool InputState::GetKey(std::string_view name) const {
  const ButtonState* k = FindKey(name);
  return k && k->held();
}
bool InputState::GetKeyDown(std::string_view name) const {
  const ButtonState* k = FindKey(name);
  return k && k->down();
}
bool InputState::GetKeyUp(std::string_view name) const {
  const ButtonState* k = FindKey(name);
  return k && k->up();
}

}  // namespace hatch
