#pragma once
// `Tile`: one 10 × 10 square of the world's ring. It shows the decoration of the world's
// biome and fills its places with items from the pool. `Randomize` takes another layout
// (places, custom items, whether it turns) and refills: at once when the world is laid out,
// gradually when a tile is recycled, one item per frame over every tile together.
//
//   tile->Randomize(nullptr, true);                  // its own layout, every place now
//   tile->Randomize(world->GetTileTemplate(), false);  // a drawn layout, over the next frames
//
// A gradual fill takes each place's template (and its quota) when it reaches the place, then
// waits for the shared token; the token is held from placing an item until the next frame's
// end. A fill cut short (refilled again, switched off, destroyed) gives back the token and
// the quota of a template it had taken but not placed.
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "world/Place.h"

namespace hatch {

class Item;
class World;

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

  // The world this tile belongs to: the one above it, else the game's.
  World* world() const;

  // Refills the tile, with the layout of `other` when given; `force` fills every place now.
  void Randomize(const Tile* other, bool force);
  // Returns every item to the pool, with the quotas of the treasures among them.
  void Clear();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The template place i receives, or null: a chance miss, an empty custom entry, nothing
  // that fits, a full quota.
  Item* Choose(std::size_t i) const;
  void PlaceItem(std::size_t i, const Item& templ);
  Routine Fill();
  void StopFill();

  Ref<World> world_;
  RoutineHandle fill_;
  Ref<Item> pending_;        // chosen by the gradual fill, waiting for the token
  bool holdsToken_ = false;  // this tile's fill set isPlaced
};

}  // namespace hatch
