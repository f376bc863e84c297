#pragma once
// The kind of a body part: evolution grafts or swaps organs by kind. Stored as a 32-bit
// integer: never renumber a value.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(OrganType, Chest = 0, Head = 1, Leg = 2, Tail = 3, Horn = 4, Arm = 5, Neck = 6)

}  // namespace hatch
