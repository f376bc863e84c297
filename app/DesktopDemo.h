#pragma once
#include "platform/time/Runtime.h"

namespace hatch {

// A small world to look at in the desktop player: tiles, trees and rocks with shadows,
// wandering creatures with trails and level labels, particle bursts, and a UI panel whose
// button switches the shadows. Drag to move the camera. Built on top of the loaded scene,
// whose camera and light it reuses when there are.
void BuildDesktopDemo(Runtime& runtime);

}  // namespace hatch
