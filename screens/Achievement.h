#pragma once
// `Achievement`: the achievements screen (a popup opened from the upgrade screen) with its list
// of task rows, and the one place game events report progress to. A report goes to the first row of
// its kind: a Maxlevel row keeps the highest value reported, every other row adds it up. A kind
// with no row is ignored. The screen itself (tiers, rewards, the collect animation) joins it later.
//
//   Achievement::AddValue(level->value(), TaskType::Maxlevel);
#include <vector>

#include "screens/Panel.h"
#include "screens/TaskBar.h"

namespace hatch {

class Achievement : public Panel {
  HATCH_COMPONENT(Achievement, Panel)

 public:
  std::vector<Ref<TaskBar>> tasks;  // the rows still in the list, in order

  // Reports to the active game's achievements; nothing without one.
  static void AddValue(int value, TaskType type);
  void Report(int value, TaskType type);
  // Whether some row has a tier reached and not yet collected.
  bool HasReward() const;
};

}  // namespace hatch
