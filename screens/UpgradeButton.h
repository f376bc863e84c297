#pragma once
// `UpgradeButton`: one upgrade track (Damage, Level or Food) and its persisted level. The
// level is stored under the button's scene object name (part of the save format: the three
// tracks need different, stable names), starting at `addValue`; creatures collected add a
// stored `bonus` on top, and the player takes the `total`. The next level costs
// value × costAdd money; when the wallet is short the button offers `addRewarded` levels for
// a rewarded advertisement instead.
//
//   player->damage = upgrade->damage->total();
//   button->Apply();        // the track's button: buy, or watch an advertisement
//
// After a press that asks for an advertisement the button ignores presses for a second
// (real time); a track at its cap ignores them silently.
#include "platform/time/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/UpgradeType.h"

namespace hatch {

class UpgradeButton : public Behaviour {
  HATCH_COMPONENT(UpgradeButton, Behaviour)

 public:
  Ref<Label> valueLabel;          // "{0}"
  Ref<Label> costLabel;           // money icon and cost, or "MAX"
  Ref<Label> deltaLabel;          // "+{0}" of addRewarded
  Ref<Label> bonusLabel;          // "+{0}" of bonus
  Ref<RectTransform> deltaPanel;  // the advertisement offer's badge
  Ref<RectTransform> money;       // the price tag
  Ref<RectTransform> adIcon;      // shown instead of the price tag
  Ref<RectTransform> bonusIcon;   // shown when bonus > 0
  Ref<Image> progressBar;         // fill (value − 1) ÷ (maxValue − 1)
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

  // Labels, bar, and the price tag or the advertisement offer, for the money held now.
  void UpdateState();
  // The track's button.
  void Apply();
  // The advertisement offer (its icon and pulsing badge) in place of the price tag, or back.
  void ToggleRewarded(bool on);
  // Raises the level by `delta`, up to the cap, and refreshes every track of the screen.
  void Upgrade(int delta);
};

}  // namespace hatch
