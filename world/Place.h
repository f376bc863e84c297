#pragma once
// `Place`: a marker on a tile layout where one item may stand. Its local position in the
// tile is the spot; `shift` scatters the item around it; `types` is the mask of item kinds
// it accepts. The marker's own object switches itself off when it wakes; an inactive place
// is still read as part of its layout.
//
//   item->transform().SetLocalPosition(place->GetItemPosition());  // under the tile
#include "platform/scene/Component.h"
#include "world/ItemType.h"

namespace hatch {

class Place : public Component {
  HATCH_COMPONENT(Place, Component)

 public:
  float chance = 0.9f;  // probability of an item at a fill
  float shift = 2.f;    // radius of the random offset around the spot
  ItemType types = ItemType::None;

  // The spot plus a random horizontal offset within `shift`.
  Vec3 GetItemPosition() const;

  void Awake() override;
};

}  // namespace hatch
