#include "world/Insect.h"

#include "world/Item.h"

namespace hatch {

HATCH_REGISTER(Insect, [](auto& f) {
  f("food", &Insect::food)("coll", &Insect::coll)("legs", &Insect::legs)("type", &Insect::type)(
      "speed", &Insect::speed)("detectDistance", &Insect::detectDistance)("item", &Insect::item)(
      "legsAngle", &Insect::legsAngle);
})

}  // namespace hatch
