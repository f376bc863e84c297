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
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& f : fingers_) {
    f.touch.phase = f.releaseNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
    f.releaseNextFrame = false;
    f.touch.deltaPosition = Vec2(0.f);
    f.framePosition = f.touch.position;
  }
}

void InputState::SetMousePosition(Vec2 pixels) {
  mousePosition_ = pixels;
}

void InputState::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;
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
  Finger* f = FindFinger(fingerId);
  if (f && f->touch.phase != TouchPhase::Ended) {
    // Already down, or lifted and put down again in the frame it began: the same press.
    f->releaseNextFrame = false;
    TouchMove(fingerId, pixels);
    return;
  }
  fingers_.push_back({Touch{fingerId, pixels, Vec2(0.f), TouchPhase::Began}, pixels, false});
}

void InputState::TouchMove(std::int64_t fingerId, Vec2 pixels) {
  Finger* f = FindFinger(fingerId);
  if (!f || f->touch.phase == TouchPhase::Ended) return;
  f->touch.position = pixels;
  f->touch.deltaPosition = pixels - f->framePosition;
  if (f->touch.phase == TouchPhase::Stationary) f->touch.phase = TouchPhase::Moved;
}

void InputState::TouchUp(std::int64_t fingerId, Vec2 pixels) {
  Finger* f = FindFinger(fingerId);
  if (!f || f->touch.phase == TouchPhase::Ended) return;
  TouchMove(fingerId, pixels);
  if (f->touch.phase == TouchPhase::Began)
    f->releaseNextFrame = true;
  else
    f->touch.phase = TouchPhase::Ended;
}

const Touch& InputState::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error(fmt::format("GetTouch({}) with {} touches", index, touchCount()));
    std::abort();
  }
  return fingers_[index].touch;
}

std::string InputState::KeyName(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

void InputState::KeyDown(std::string_view name) {
  keys_[KeyName(name)].Press();
}

void InputState::KeyUp(std::string_view name) {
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
