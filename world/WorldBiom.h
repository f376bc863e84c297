#pragma once
// The five biomes a world can be dressed as. Stored as a 32-bit integer: never renumber.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(WorldBiom, Field = 0, Desert = 1, Steppe = 2, Jungle = 3, Swamp = 4)

}  // namespace hatch
