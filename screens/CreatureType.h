#pragma once
// The rarity class of a collection slot. Only Legendary behaves differently: buyable at any
// world and never counted as a creature waiting to be bought. Stored as a 32-bit integer in
// scene data: never renumber a value.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(CreatureType, Common = 0, Rare = 1, Epic = 2, Legendary = 3, Uncommon = 4)

}  // namespace hatch
