#include "world/Tile.h"

#include <algorithm>

#include "core/Game.h"
#include "core/Pool.h"
#include "platform/device/Device.h"
#include "platform/math/Angles.h"
#include "platform/scene/GameObject.h"
#include "world/Item.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Tile, [](auto& f) {
  f("weight", &Tile::weight)("bioms", &Tile::bioms)("places", &Tile::places)(
      "doRotate", &Tile::doRotate)("isCustom", &Tile::isCustom)("customItems", &Tile::customItems);
})

World* Tile::world() const {
  if (world_) return world_.get();
  return Game::ActiveWorld();
}

void Tile::Awake() {
  world_ = GetComponentInParent<World>();
  const World* w = world();
  const int biom = w ? static_cast<int>(w->biom) : 0;
  for (std::size_t i = 0; i < bioms.size(); ++i)
    if (bioms[i]) bioms[i]->gameObject().SetActive(static_cast<int>(i) == biom);
  // Room for the largest layout the world may hand this tile, so recycling it never grows
  // a list.
  std::size_t most = places.size();
  if (w)
    for (const Ref<Tile>& layout : w->tileTemplates)
      if (layout) most = std::max({most, layout->places.size(), layout->customItems.size()});
  places.reserve(most);
  customItems.reserve(most);
  items.reserve(most);
}

void Tile::Randomize(const Tile* other, bool force) {
  StopFill();
  Clear();
  if (other) {
    doRotate = other->doRotate;
    places = other->places;  // keeps its capacity: a recycled tile allocates nothing
    isCustom = other->isCustom;
    customItems = other->customItems;
  }
  const int k = doRotate ? Device::Current().random->Range(0, 4) : 0;
  transform().SetLocalRotation(Euler(0.f, static_cast<float>(k) * 90.f, 0.f));
  if (force) {
    for (std::size_t i = 0; i < places.size(); ++i)
      if (Item* templ = Choose(i)) PlaceItem(i, *templ);
  } else if (gameObject().activeInHierarchy()) {
    fill_ = StartRoutine(Fill());
  }
}

Item* Tile::Choose(std::size_t i) const {
  const Place* place = places[i].get();
  if (!place || Device::Current().random->Value() > place->chance) return nullptr;
  if (isCustom) return i < customItems.size() ? customItems[i].get() : nullptr;
  World* w = world();
  return w ? w->GetItemTemplate(place->types) : nullptr;
}

void Tile::PlaceItem(std::size_t i, const Item& templ) {
  Pool* pool = Pool::active();
  if (!pool) return;
  Item* item = pool->Get(&templ, &transform());
  item->transform().SetLocalPosition(places[i]->GetItemPosition());
  item->Randomize();
  items.emplace_back(item);
}

// Every placement happens at a frame's end, while the token is free, and holds the token
// until the next frame's end: so no frame places two items, whichever tiles are refilling.
// (Placing the first item at once, inside the recycling pass, would let a second one follow
// at the end of that same frame.)
Routine Tile::Fill() {
  co_await EndOfFrame();
  for (std::size_t i = 0; i < places.size(); ++i) {
    pending_ = Choose(i);
    if (!pending_) continue;
    while (isPlaced) co_await EndOfFrame();
    isPlaced = holdsToken_ = true;
    const Ref<Item> templ = pending_;
    pending_ = nullptr;
    if (templ) PlaceItem(i, *templ);
    co_await EndOfFrame();
    isPlaced = holdsToken_ = false;
  }
  fill_ = {};
}

void Tile::StopFill() {
  if (fill_.valid()) StopRoutine(fill_);
  fill_ = {};
  if (holdsToken_) isPlaced = holdsToken_ = false;
  if (pending_) {
    if (World* w = world()) w->ReturnItemTemplate(pending_->type);
    pending_ = nullptr;
  }
}

void Tile::Clear() {
  World* w = world();
  for (const Ref<Item>& item : items) {
    if (!item) continue;
    if (w && (item->type == ItemType::Treasure || item->type == ItemType::GemTreasure))
      w->ReturnItemTemplate(item->type);
    item->Clear();
  }
  items.clear();
}

void Tile::OnDisable() {
  StopFill();
}

void Tile::OnDestroy() {
  StopFill();
}

}  // namespace hatch
