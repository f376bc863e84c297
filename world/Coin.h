#pragma once
// `Coin`: one coin or gem thrown out of a treasure; it flies to the player and pays.
#include "platform/scene/Component.h"
#include "screens/CurrencyType.h"

namespace hatch {

class Coin : public Component {
  HATCH_COMPONENT(Coin, Component)

 public:
  CurrencyType type = CurrencyType::Money;  // the wallet it pays into
};

}  // namespace hatch
