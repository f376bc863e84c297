#pragma once
// The game's view of the current frame's input (the running loop's InputState).
#include <string_view>

#include "platform/input/Touch.h"
#include "platform/math/Types.h"

namespace hatch {

class InputState;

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
int screenWidth();
int screenHeight();
}  // namespace Input

}  // namespace hatch
