#pragma once
#include "platform/time/Runtime.h"

namespace hatch {

// The desktop playground, built on top of the loaded scene and its camera rig and touch
// stick: a marker steered by the stick with the camera following a point led ahead of it,
// a level badge above it (keys "+" or "=" and "-"), a box that clicks and taps break, and
// the zoom levels on keys "1" to "3". False, with the reason logged, when the playground's
// templates or the scene's rig and stick are missing; nothing is built then.
bool BuildDesktopDemo(Runtime& runtime);

}  // namespace hatch
