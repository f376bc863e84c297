#pragma once
// One write to the frame's input state, as a host makes it: what a recording keeps and a
// replay writes again (InputState::Apply), so the bot's taps and a person's mouse replay alike.
#include <cstdint>
#include <string>

#include "platform/math/Types.h"

namespace hatch {

struct InputWrite {
  enum class Kind { MousePosition, MouseButton, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
  Kind kind = Kind::MousePosition;
  Vec2 pixels{0.f};     // mouse position, touches
  std::int64_t id = 0;  // the finger, or the mouse button
  bool down = false;    // mouse button
  std::string key;      // keys
};

}  // namespace hatch
