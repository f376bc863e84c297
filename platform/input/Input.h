#pragma once
// The game's view of the current frame's input (the running loop's InputState). The
// screen's size is platform/input/Screen.h.
#include <string_view>

#include "platform/input/Touch.h"
#include "platform/math/Types.h"

namespace hatch {

class InputState;

// The one pointer the game reads: the first finger on the screen, or the mouse's left button
// when no finger is down.
struct Pointer {
  Vec3 position{0.f};  // pixels, origin bottom-left; z 0
  bool down = false;   // went down this frame
  bool held = false;   // held, or moved, this frame
  bool up = false;     // released or cancelled this frame
};

namespace Input {
InputState& state();

int touchCount();
const Touch& GetTouch(int index);
// Pixels, origin bottom-left; z is always 0.
Vec3 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
Pointer pointer();
}  // namespace Input

}  // namespace hatch
