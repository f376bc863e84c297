#pragma once
// How an insect runs and moves its body. Stored as a 32-bit integer: never renumber.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(InsectType, Worm = 0, Bug = 1, Spider = 2)

}  // namespace hatch
