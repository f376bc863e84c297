#pragma once
// `TaskBar`: one achievement row. It counts one kind of progress (`type`) toward a ladder of
// cumulative targets (`values`); the counter is stored under the row's scene object name +
// "value" (part of the save format), never goes down and never passes the last target.
// The row's labels, bar and collect button join it with the achievements screen.
//
//   row->AddValue(1);     // one more boss beaten
//   row->SetValue(level); // the highest level counts
#include <vector>

#include "platform/scene/Component.h"
#include "screens/TaskType.h"

namespace hatch {

class TaskBar : public Component {
  HATCH_COMPONENT(TaskBar, Component)

 public:
  TaskType type = TaskType::Food;
  std::vector<int> values;  // the tiers' targets, cumulative and ascending

  int value() const;
  // Raises the stored counter to `v` (capped at the last target); never lowers it.
  void SetValue(int v);
  void AddValue(int delta) { SetValue(value() + delta); }
};

}  // namespace hatch
