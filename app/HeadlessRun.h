#pragma once
#include "platform/time/Runtime.h"

namespace hatch {

// Plays the loaded scene without a window for `frames` frames of exactly 1/60 s and prints
// what ran. Returns the exit status.
int RunHeadless(Runtime& runtime, int frames);

}  // namespace hatch
