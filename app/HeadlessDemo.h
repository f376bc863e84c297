#pragma once
#include "platform/time/Runtime.h"

namespace hatch {

// A small scene run without a window: an egg hatches, a creature wanders and eats the
// food around it, and every step is printed. Returns the exit status.
int RunHeadlessDemo(Runtime& runtime, int frames);

}  // namespace hatch
