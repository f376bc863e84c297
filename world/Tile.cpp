#include "world/Tile.h"

#include "world/Item.h"

namespace hatch {

HATCH_REGISTER(Tile, [](auto& f) {
  f("weight", &Tile::weight)("bioms", &Tile::bioms)("places", &Tile::places)(
      "doRotate", &Tile::doRotate)("isCustom", &Tile::isCustom)("customItems", &Tile::customItems);
})

}  // namespace hatch
