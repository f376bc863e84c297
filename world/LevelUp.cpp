/*
 * Reads the active world's level budget for both the label and the reward, separately at enabling
 * and at eating; without an active world both are zero.
 */
#include "world/LevelUp.h"

#include <fmt/format.h>

#include "core/Game.h"
#include "creatures/Character.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(LevelUp, [](auto&) {})

int LevelUp::value() const {
  const World* world = Game::ActiveWorld();
  return world ? world->GetWaveLevel(0) : 0;
}

void LevelUp::OnEnable() {
  Boost::OnEnable();
  if (label) label->text = fmt::format("+{0}", value());
}

void LevelUp::OnEat(Character& character) {
  Boost::OnEat(character);
  if (character.level) character.level->Add(value());
}

}  // namespace hatch
