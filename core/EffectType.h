#pragma once
// The material of a particle burst (Effect::Show). Stored as a 32-bit integer: never
// renumber a value.
#include "platform/scene/Enum.h"

namespace hatch {

HATCH_ENUM_CLASS(EffectType, None = 0, Branch = 1, Bark = 2, Leaf = 3, Needle = 4, Stone = 5,
                 Cactus = 6, Berry = 7, Mushroom = 8, Amanita = 9, CactusFruit = 10, Grass = 11,
                 Larva = 12, DesertBranch = 13, DesertStone = 14, Scarab = 15, AloeDrop = 16,
                 AloeBush = 17, LianaDrop = 18, LianaLeafs = 19, DesertGrass = 20, LianaBarks = 21,
                 Banana = 22, PalmBarks = 23, PalmLeafs = 24, Rafflesia = 25, Cockroach = 26,
                 Statue = 27, JungleLiana = 28, SwampMushroom = 29, SwampStone = 30, Snail = 31,
                 SwampStump = 32, Reed = 33, Spider = 34, Gingerbread = 35, Candy = 36,
                 XmasBarks = 37, XmasNeedle = 38, XmasSnow = 39, Boost = 40)

}  // namespace hatch
