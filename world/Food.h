#pragma once
// `Food`: an edible piece on an item or an insect. Its value is what one piece is worth to
// an eater (times the eater's `food`); a negative value is bad food. Flying into the mouth
// and hiding again join it with the items.
//
//   character->Eat(*food);
#include "platform/scene/Component.h"

namespace hatch {

class Food : public Component {
  HATCH_COMPONENT(Food, Component)

 public:
  int value = 1;
};

}  // namespace hatch
