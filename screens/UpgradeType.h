#pragma once
// The three upgrade tracks. Stored as a 32-bit integer: never renumber a value.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(UpgradeType, Damage = 0, Level = 1, Food = 2)

}  // namespace hatch
