/*
 * Keeps the achievement rows in step with reported progress and cycles them as tiers are
 * collected. A report finds its row in `tasks`, then refreshes the badge on the upgrade screen.
 * Collecting raises the row's onCollect, which leads through CloseTaskTab and its slide-out tween
 * to AddBack, where the row is appended again unless it is done. A row's index in `tasks` picks
 * its point on the panel, so each change to the list is followed by a move to the points.
 */
#include "screens/Achievement.h"

#include <algorithm>

#include "core/Effect.h"
#include "core/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "screens/AdBonus.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "screens/Upgrade.h"
#include "services/Ad.h"

namespace hatch {

HATCH_REGISTER(Achievement, [](auto& f) {
  f("taskPoints", &Achievement::taskPoints)("tasks", &Achievement::tasks)("animSpeed",
                                                                          &Achievement::animSpeed);
})

namespace {

constexpr float kPop = 0.25f;
constexpr float kSlideTo = 2000.f;  // beyond the right edge of any screen
constexpr float kComeBackDelay = 0.3f;
constexpr float kComeBackPunch = 0.1f;

void Click() {
  if (Effect* effect = Effect::active()) effect->Click();
}

RectTransform* RectOf(const Component& c) {
  return c.gameObject().GetComponent<RectTransform>();
}

void SetBadge(bool on) {
  const Game* game = Game::active();
  if (game && game->upgrade && game->upgrade->achievement)
    game->upgrade->achievement->Annotation(on);
}

}  // namespace

// ---- reports ------------------------------------------------------------------------

void Achievement::AddValue(int value, TaskType type) {
  Game* game = Game::active();
  if (game && game->achievement) game->achievement->Report(value, type);
}

void Achievement::Report(int value, TaskType type) {
  for (const Ref<TaskBar>& task : tasks) {
    if (!task || task->type != type) continue;
    if (type == TaskType::Maxlevel)
      task->SetValue(value);
    else
      task->AddValue(value);
    break;
  }
  // Runs even when no row took the value, so the badge always reflects the whole list after a
  // report.
  SetBadge(CheckIsReady());
}

bool Achievement::CheckIsReady() const {
  return std::any_of(tasks.begin(), tasks.end(),
                     [](const Ref<TaskBar>& t) { return t && t->CheckIsReady2Reward(); });
}

void Achievement::RestoreTasks() {
  // Any of these sources may be absent; its row then keeps the value it already has.
  const UpgradeButton* food = Upgrade::Active(UpgradeType::Food);
  const UpgradeButton* damage = Upgrade::Active(UpgradeType::Damage);
  const Game* game = Game::active();
  const Creatures* collection = game ? game->creatures.get() : nullptr;
  for (const Ref<TaskBar>& task : tasks) {
    if (!task) continue;
    if (task->type == TaskType::Food && food) task->SetValue(food->value());
    if (task->type == TaskType::Damage && damage) task->SetValue(damage->value());
    if (task->type == TaskType::Newskin && collection)
      task->SetValue(collection->GetUnlockedCount());
  }
}

// ---- the list -----------------------------------------------------------------------

void Achievement::Awake() {
  Panel::Awake();
  // Null entries must go first, because DropFinished and the loop below dereference each one
  // without a check.
  std::erase(tasks, nullptr);
  RestoreTasks();
  DropFinished();
  for (size_t i = 0; i < tasks.size(); ++i) {
    TaskBar& row = *tasks[i];
    if (RectTransform* rect = RectOf(row); rect && PointOf(i))
      rect->anchoredPosition = PointOf(i)->anchoredPosition;
    Subscribe(row);
    row.SetButtons();
    row.UpdateTask();
  }
  Resize();
}

RectTransform* Achievement::PointOf(size_t i) const {
  if (taskPoints.empty()) return nullptr;
  // Rows beyond the last point share it: with 5 points, the rows at index 5 and 6 both get the
  // point at index 4.
  return taskPoints[std::min(i, taskPoints.size() - 1)].get();
}

void Achievement::Subscribe(TaskBar& row) {
  // Dropping an earlier listener first keeps one per row; two would run CloseTaskTab twice for one
  // collected tier.
  Unsubscribe(row);
  const int id = row.onCollect.AddListener([this](TaskBar* r) { CloseTaskTab(r); }, this);
  listeners_.emplace_back(&row, id);
}

void Achievement::Unsubscribe(TaskBar& row) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->first != &row) continue;
    row.onCollect.RemoveListener(it->second);
    listeners_.erase(it);
    return;
  }
}

void Achievement::DropFinished() {
  std::erase_if(tasks, [](const Ref<TaskBar>& t) {
    if (!t->done()) return false;
    t->gameObject().SetActive(false);
    return true;
  });
}

void Achievement::MoveToPoints() {
  for (size_t i = 0; i < tasks.size(); ++i) {
    RectTransform* rect = RectOf(*tasks[i]);
    const RectTransform* point = PointOf(i);
    if (!rect || !point) continue;
    // The duration follows from the distance: at the default animSpeed of 2000, a move of 1000
    // units takes half a second.
    Tweens::AnchoredPosition(*rect, point->anchoredPosition, animSpeed)
        .SetSpeedBased()
        .SetUpdate(true);
  }
}

void Achievement::Resize() {
  if (panel) {
    if (RectTransform* rect = RectOf(*panel)) {
      const float rows = static_cast<float>(tasks.size());
      // Three rows give 3 * 200 + 150 = 750. One row gives 350, raised to 550, and eight give
      // 1750, cut to 1650.
      rect->sizeDelta.y = std::clamp(rows * kRowHeight + kPadding, kMinHeight, kMaxHeight);
    }
    panel->SetLocalScale(Vec3(1.f));
  }
  MoveToPoints();
}

void Achievement::CloseTaskTab(TaskBar* row) {
  if (!row) return;
  // A row on its way out no longer listens, so another collect cannot start a second slide.
  // AddBack subscribes it again.
  Unsubscribe(*row);
  RectTransform* rect = RectOf(*row);
  // Holds the row by Ref and checks it, since the row may be gone by the time the slide ends. The
  // erase must precede AddBack, which appends the same row and would otherwise list it twice.
  auto back = [this, r = Ref<TaskBar>(row)] {
    if (!r) return;
    std::erase(tasks, r);
    AddBack(r.get());
  };
  if (!rect) {
    back();
    return;
  }
  // The row keeps its own height and moves only sideways. It is still in `tasks` until the tween
  // completes.
  Tweens::AnchoredPosition(*rect, Vec2(kSlideTo, rect->anchoredPosition.y), kPop)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .OnComplete(back);
}

void Achievement::AddBack(TaskBar* row) {
  // The collected row has already left the list, so this drops only other finished rows. The
  // remaining rows then close the gap before the new last index is used.
  DropFinished();
  MoveToPoints();
  // Every tier collected: it stays out of view and out of the list.
  if (row->done()) return;
  Subscribe(*row);
  tasks.emplace_back(row);
  row->SetButtons();
  row->UpdateTask();
  Transform& t = row->transform();
  // Tweens still running on the scale would overwrite the zero set next; the same goes for the
  // position below.
  Tweens::Kill(&t);
  t.SetLocalScale(Vec3(0.f));
  if (RectTransform* rect = RectOf(*row); rect && PointOf(tasks.size() - 1)) {
    Tweens::Kill(rect);
    rect->anchoredPosition = PointOf(tasks.size() - 1)->anchoredPosition;
  }
  // The row waits 0.3 s, grows for 0.25 s and then punches for 0.25 s, so it settles after 0.8 s.
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(kComeBackDelay)
      .Append(Tweens::Scale(t, 1.f, kPop).SetEase(Ease::OutSine))
      .Append(Tweens::PunchScale(t, Vec3(kComeBackPunch, kComeBackPunch, 0.f), kPop,
                                 {.vibrato = 1, .elasticity = 1.f}));
  s.SetUpdate(true);
}

// ---- the screen ---------------------------------------------------------------------

void Achievement::Show() {
  Click();
  for (const Ref<TaskBar>& task : tasks) task->UpdateTask();
  Panel::Show();
}

void Achievement::Hide() {
  Click();
  SetBadge(CheckIsReady());
  SetEnabled(false);
  // The rest waits for the shrink to finish: Resize sets the panel's scale back to 1, which would
  // undo the animation if done earlier. The ad needs no continuation, hence the null callback.
  Shrink([this] {
    Resize();
    if (!Ad::interstitialOnClose) return;
    if (const Game* game = Game::active(); game && game->adBonus)
      game->adBonus->Show("CloseAchievements", nullptr, true);
  });
}

}  // namespace hatch
