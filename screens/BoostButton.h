#pragma once
// `BoostButton`: a boost offer on the upgrade screen: a level-up or a magnet bought with gems
// before the world starts. Each time the screen opens in a world where the offer is
// available, a boost is prepared there (from the pool, hidden at `position`); buying it
// shows that boost, growing in, and hides the offer. A bought boost counts toward no quota
// of the world and stays until the world is cleared. Not enough gems: the wallet's check
// gives the feedback and opens the gem offer; nothing is bought.
//
//   upgrade->magnet->Toggle(Data::world() > 2);
//   upgrade->magnet->Add();  // the offer's button
#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"
#include "world/Boost.h"

namespace hatch {

class BoostButton : public Component {
  HATCH_COMPONENT(BoostButton, Component)

 public:
  int cost = 5;                  // gems
  Ref<Label> costLabel;          // the gems icon and the cost
  Ref<Label> label;              // the boost's own caption ("+9", "0:30")
  Ref<Boost> boostTemplate;      // what is placed
  Vec3 position{0.f, 0.f, 0.f};  // world position of the bought boost

  // Shows or hides the offer; shown, it prepares this world's boost.
  void Toggle(bool active);
  // The offer's button.
  void Add();

  void Awake() override;

 private:
  Ref<Boost> boost_;  // the boost prepared for this world
};

}  // namespace hatch
