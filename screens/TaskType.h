#pragma once
// What an achievement row counts. Stored as a 32-bit integer: never renumber a value.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(TaskType, Food = 0, Damage = 1, Boss = 2, Treasure = 3, Maxlevel = 4, Newskin = 5,
                 Revive = 6)

}  // namespace hatch
