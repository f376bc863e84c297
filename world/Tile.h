#pragma once
// `Tile`: one 10 × 10 square of the world's ring. It shows the decoration of the world's
// biome and fills its places with items from the pool; a recycled tile takes another
// layout and refills gradually, one item per frame over every tile together.
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "world/Place.h"

namespace hatch {

class Item;

class Tile : public Behaviour {
  HATCH_COMPONENT(Tile, Behaviour)

 public:
  static constexpr float size = 10.f;
  static constexpr int placesPerFrame = 1;
  // Held while a gradual fill's item waits for the end of its frame, by every tile.
  static inline bool isPlaced = false;

  float weight = 1.f;                 // chance of this layout when a world draws one
  std::vector<Ref<Transform>> bioms;  // one decoration per WorldBiom, by value
  std::vector<Ref<Place>> places;
  bool doRotate = true;                // turned by a multiple of 90° when filled
  bool isCustom = false;               // places take customItems instead of drawn ones
  std::vector<Ref<Item>> customItems;  // by place index; an empty entry leaves it empty
  std::vector<Ref<Item>> items;        // placed now
};

}  // namespace hatch
