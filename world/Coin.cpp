#include "world/Coin.h"

namespace hatch {

HATCH_REGISTER(Coin, [](auto& f) { f("type", &Coin::type); })

}  // namespace hatch
