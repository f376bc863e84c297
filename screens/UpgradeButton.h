#pragma once
// `UpgradeButton`: one upgrade track (Damage, Level or Food) and its persisted level. The
// level is stored under the button's scene object name (part of the save format: the three
// tracks need different, stable names), starting at `addValue`; creatures collected add a
// stored `bonus` on top, and the player takes the `total`. Buying and the advertisement
// offer join it with the upgrade screen's labels.
//
//   player->damage = upgrade->damage->total();
#include "platform/scene/Component.h"
#include "screens/UpgradeType.h"

namespace hatch {

class UpgradeButton : public Component {
  HATCH_COMPONENT(UpgradeButton, Component)

 public:
  UpgradeType type = UpgradeType::Damage;
  int costAdd = 10;     // price per level: the next level costs value × costAdd
  int addValue = 1;     // levels a purchase gives, and the starting level
  int addRewarded = 1;  // levels an advertisement gives
  int maxValue = 2;     // the track's cap

  int value() const;
  void SetValue(int level);
  int bonus() const;
  int total() const { return value() + bonus(); }
  int cost() const { return value() * costAdd; }
};

}  // namespace hatch
