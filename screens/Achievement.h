#pragma once
// `Achievement`: the achievements screen (a popup opened from the upgrade screen) with its
// list of task rows, and the one place game events report progress to. A report goes to the
// first row of its kind: a Maxlevel row keeps the highest value reported, every other row adds
// it up; a kind with no row left is ignored. A row whose tier is collected slides out and
// comes back at the bottom with its next tier; a row with every tier collected leaves the
// list for good. The panel is 200 units per row plus 150 tall, between 550 and 1650.
// Closing the screen may offer an interstitial (the ad bonus popup).
//
//   Achievement::AddValue(level->value(), TaskType::Maxlevel);
//   if (achievement->CheckIsReady()) badge->Annotation(true);
#include <utility>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "screens/Panel.h"
#include "screens/TaskBar.h"

namespace hatch {

class Achievement : public Panel {
  HATCH_COMPONENT(Achievement, Panel)

 public:
  static constexpr float kRowHeight = 200.f;
  static constexpr float kPadding = 150.f;
  static constexpr float kMinHeight = 550.f;
  static constexpr float kMaxHeight = 1650.f;

  std::vector<Ref<RectTransform>> taskPoints;  // the row positions, top to bottom
  std::vector<Ref<TaskBar>> tasks;             // the rows still in the list, in order
  float animSpeed = 2000.f;                    // the rows' moves, canvas units per second

  // Reports to the active game's achievements; nothing without one.
  static void AddValue(int value, TaskType type);
  void Report(int value, TaskType type);
  // Whether some row has a tier reached and not yet collected.
  bool CheckIsReady() const;
  // Lifts the counters kept elsewhere too (the Food and Damage tracks, the creatures
  // unlocked) to those values.
  void RestoreTasks();
  void Show() override;
  // The close button.
  void Hide() override;

  void Awake() override;

 private:
  // Hides the rows with every tier collected and takes them out of the list.
  void DropFinished();
  // The panel's height for the rows in the list; the rows move to their points.
  void Resize();
  void MoveToPoints();
  // A row's tier was collected: out it slides, then back at the bottom.
  void CloseTaskTab(TaskBar* row);
  void AddBack(TaskBar* row);
  RectTransform* PointOf(size_t i) const;
  void Subscribe(TaskBar& row);
  void Unsubscribe(TaskBar& row);

  std::vector<std::pair<const TaskBar*, int>> listeners_;  // CloseTaskTab on each row
};

}  // namespace hatch
