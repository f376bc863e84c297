#pragma once
// `Treasure`: a chest. Only a character that is not an enemy opens it: the lid swings open,
// coins worth a share of the boss wave's level jump out and fly to the player, the lid shuts
// and the chest shrinks away until its tile is refilled. An opened chest keeps its quota slot
// for the rest of the world. It stands where its place put it.
//
//   treasure->Kill(player);  // opens, throws Coins(world->GetWaveLevel(2)) coins
#include "platform/tween/Sequence.h"
#include "world/Coin.h"
#include "world/Item.h"

namespace hatch {

class Treasure : public Item {
  HATCH_COMPONENT(Treasure, Item)

 public:
  Ref<Transform> door;     // the lid
  Ref<Coin> coinTemplate;  // what it throws out
  bool isOpen = false;

  // How a boss-wave level is paid out: `count` coins of `value` each.
  struct CoinDrop {
    int count;
    int value;
  };
  static CoinDrop Coins(int bossLevel);

  void Randomize() override;
  void Kill(Character* source) override;
  virtual void DropCoins();

  void Awake() override;

 protected:
  // A coin from the pool on the treasure's tile, at the treasure, and where it should land.
  Coin* TakeCoin();
  Vec3 LandingPoint() const;

 private:
  Sequence opening_;  // lid up, coins, lid down, shrink: cut short when the chest is reused
  Quat doorShut_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace hatch
