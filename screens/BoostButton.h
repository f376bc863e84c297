#pragma once
// `BoostButton`: a boost offer on the upgrade screen (a level-up or a magnet placed in front
// of the egg, bought with gems). The upgrade screen shows the level-up from world 2 and the
// magnet from world 3.
//
//   upgrade->magnet->Toggle(Data::world() > 2);
#include "platform/scene/Component.h"

namespace hatch {

class BoostButton : public Component {
  HATCH_COMPONENT(BoostButton, Component)

 public:
  int cost = 5;  // gems

  // Shows or hides the offer.
  void Toggle(bool show);
  // The offer's button.
  void Apply();
};

}  // namespace hatch
