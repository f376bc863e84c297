/*
 * Polls the keys each frame; "+" and "=" pressed together still add only one level.
 */
#include "app/playground/LevelKeys.h"

#include "platform/input/Input.h"

namespace hatch {

HATCH_REGISTER(LevelKeys, [](auto& f) { f("level", &LevelKeys::level); })

void LevelKeys::Update() {
  if (!level) return;
  if (Input::GetKeyDown("+") || Input::GetKeyDown("=")) level->Add(1);
  if (Input::GetKeyDown("-")) level->Add(-1);
}

}  // namespace hatch
