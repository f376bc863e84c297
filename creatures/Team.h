#pragma once
// The side a character fights on. Stored as a 32-bit integer: never renumber a value.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(Team, Enemy = 0, Player = 1)

}  // namespace hatch
