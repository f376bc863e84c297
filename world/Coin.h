#pragma once
// `Coin`: one coin or gem thrown out of a treasure. It hops out to where it lands, then flies
// to the spot where the player stood when the hop ended (not after, so a running player
// outruns it) and pays its worth into its wallet, shown above the player; then it goes back
// to the pool.
//
//   Coin* coin = Pool::active()->Get(coinTemplate.get(), tile);
//   coin->transform().SetPosition(chest);
//   coin->Drop(15, chest + Vec3(2, 0, 0));
#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "screens/CurrencyType.h"

namespace hatch {

class Currency;

class Coin : public Component {
  HATCH_COMPONENT(Coin, Component)

 public:
  CurrencyType type = CurrencyType::Money;  // the wallet it pays into

  void Drop(int count, const Vec3& position);
  // The wallet of `type` on the HUD, or none.
  Currency* wallet() const;

 private:
  void FlyToPlayer(int count);
  void Pay(int count);
};

}  // namespace hatch
