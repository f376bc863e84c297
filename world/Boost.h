#pragma once
// `Boost`: an item only the player can take. It stands pulsing with a label above it (the
// bonus or the magnet time); the player's bite sends its first food into the mouth, and when
// that is eaten the boost does its work (`OnEat`). A boost placed by the world counts toward
// the world's quota of its kind; one bought with gems is placed with `useCount` false.
//
//   boost->useCount = false;  // bought: no quota, reported with 0
//   boost->Kill(player);      // the food flies, then OnEat(player)
#include "platform/render/WorldText.h"
#include "world/Item.h"

namespace hatch {

class Boost : public Item {
  HATCH_COMPONENT(Boost, Item)

 public:
  Ref<WorldText> label;  // the bonus or the magnet time
  bool useCount = true;  // counts toward the world quota (boosts bought with gems do not)

  void Randomize() override;
  void Kill(Character* source) override;
  void Clear() override;
  // Its food has been eaten by `character`.
  virtual void OnEat(Character& character);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hatch
