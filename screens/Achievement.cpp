#include "screens/Achievement.h"

#include "core/Game.h"

namespace hatch {

HATCH_REGISTER(Achievement, [](auto& f) { f("tasks", &Achievement::tasks); })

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
    return;
  }
}

bool Achievement::HasReward() const {
  // Tier collection joins the achievements screen; until then nothing is collectable.
  return false;
}

}  // namespace hatch
