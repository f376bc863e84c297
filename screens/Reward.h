#pragma once
// `Reward`: one cell of the daily reward calendar. It pays `value` gems once, from the
// `day`-th play day on (Data::day counts the days played, from 0). Locked until that day,
// then claimable, then claimed for good (stored under the cell object's name + "isClaimed",
// part of the save format). A tap on a locked cell gives the no-money feedback; a claim
// stores the cell at once and flies the gems from the amount into the wallet; taps during
// that flight are ignored, so a cell pays once however often it is tapped.
//
//   if (cell->Check()) cell->Claim();  // the cell's button
//   cell->SetClaimed();                // after the day has changed
#include "platform/time/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace hatch {

class Reward : public Behaviour {
  HATCH_COMPONENT(Reward, Behaviour)

 public:
  int day = 1;             // the play day (Data::day) from which it can be claimed
  int value = 10;          // gems paid
  Ref<Image> button;       // the tappable face, while claimable
  Ref<Image> icon;         // the gem picture
  Ref<Image> disabled;     // the greyed face: its day has not come, or it is claimed
  Ref<Image> claimed;      // the check mark
  Ref<Label> dayLabel;     // "day #", # = day + 1
  Ref<Label> amountLabel;  // the gems, hidden once claimed

  bool isClaimed() const;
  void SetIsClaimed(bool value);

  // The cell was tapped.
  void Claim();
  // Claimable now: its day has come and it is not claimed.
  bool Check() const;
  // Shows the faces, the check mark and the amount for the cell's state.
  void SetClaimed();

  void Awake() override;
  void Start() override;
};

}  // namespace hatch
