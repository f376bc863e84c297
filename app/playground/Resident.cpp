/*
 * Start needs both references and otherwise does nothing; the same `level` goes to startLevel and,
 * if present, the character's level component.
 */
#include "app/playground/Resident.h"

namespace hatch {

HATCH_REGISTER(Resident, [](auto& f) {
  f("character", &Resident::character)("creatureTemplate", &Resident::creatureTemplate)(
      "level", &Resident::level);
})

void Resident::Start() {
  if (!character || !creatureTemplate) return;
  character->Initialize(*creatureTemplate);
  character->startLevel = level;
  if (character->level) character->level->Set(level);
}

}  // namespace hatch
