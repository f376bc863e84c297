#pragma once
// `TaskBar`: one achievement row. It counts one kind of progress (`type`) toward a ladder of
// cumulative targets (`values`); tier `index` is ready once the counter reaches
// values[index], and collecting it pays rewards[index] gems and moves to the next tier. The
// counter and the tier are stored under the row's scene object name + "value" / "index"
// (part of the save format); the counter never goes down and never passes the last target.
// The bar fills within the tier, from the previous tier's target to this one's.
//
//   row->AddValue(1);     // one more boss beaten
//   row->SetValue(level); // the highest level counts
//   row->onCollect.AddListener([](TaskBar* row) { ... });  // after the gems are paid
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/TaskType.h"

namespace hatch {

class TaskBar : public Component {
  HATCH_COMPONENT(TaskBar, Component)

 public:
  TaskType type = TaskType::Food;
  Ref<Image> progress;            // filled within the tier (0..1)
  Ref<Label> valueLabel;          // "{0}/{1}": the counter capped at the target, the target
  Ref<Label> amount;              // the tier's gems, while the target is ahead
  Ref<Label> buttonAmount;        // the same on the collect button
  Ref<RectTransform> amountText;  // holds `amount`
  Ref<Button> buttonMoney;        // collects, once the target is reached
  Event<TaskBar*> onCollect;      // after a tier's gems have been paid
  std::vector<int> values;        // the tiers' targets, cumulative and ascending
  std::vector<int> rewards;       // gems per tier

  int value() const;
  int index() const;
  void SetIndex(int value);
  // Whether every tier has been collected.
  bool done() const { return index() >= static_cast<int>(values.size()); }

  // Raises the stored counter to `v` (capped at the last target); never lowers it.
  void SetValue(int v);
  void AddValue(int delta) { SetValue(value() + delta); }
  bool CheckIsReady2Reward() const;
  // The labels, then the bar's fill moving to the counter, then the buttons.
  void UpdateTask();
  // The collect button while the tier is reached, the amount while it is ahead.
  void SetButtons();
  // The collect button: pays the tier once, however often it is pressed.
  void CollectMoney();

  void Awake() override;

 private:
  // SetButtons, and a punch of the collect button when it shows.
  void UpdateButtons();

  int max_ = 0;              // the current tier's target
  bool collecting_ = false;  // the gems of a tier are on their way
};

}  // namespace hatch
