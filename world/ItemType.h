#pragma once
// The kinds of world items, as flags: an item has exactly one kind, a place accepts a mask of
// them (authored as a list of names). Stored as a 32-bit integer: never renumber a value.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_FLAGS_CLASS(ItemType, None = 0, Decoration = 1, Food = 2, FoodObstacle = 4, Trap = 8,
                  FoodBigObstacle = 16, Treasure = 32, Obstacle = 64, BoostLevelUp = 128,
                  GemTreasure = 256, BoostMagnet = 512)

}  // namespace hatch
