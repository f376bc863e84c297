#pragma once
// `DailyReward`: the daily reward calendar, a row of cells (`Reward`) opened from the upgrade
// screen's calendar button. Show refreshes every cell for today's play day and pops the panel,
// taking taps once it is up; Close (the close button) shrinks it and switches the upgrade
// screen's calendar badge to whether a cell is still claimable.
//
//   if (calendar->CheckReward()) badge->Annotation(true);
//   calendar->Show();
#include <vector>

#include "screens/Panel.h"
#include "screens/Reward.h"

namespace hatch {

class DailyReward : public Panel {
  HATCH_COMPONENT(DailyReward, Panel)

 public:
  std::vector<Ref<Reward>> rewards;  // the cells in display order

  void Show() override;
  // Whether some cell can be claimed now.
  bool CheckReward() const;
  // The close button: the click, input off, the badge refreshed, the panel shrunk.
  void Close();
  void Hide() override { Close(); }
};

}  // namespace hatch
