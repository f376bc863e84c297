#include "screens/Creatures.h"

namespace hatch {

HATCH_REGISTER(Creatures, [](auto& f) { f("creatures", &Creatures::creatures); })

bool Creatures::ShowNext() {
  // The new-creature panel joins the collection; until then no slot opens it.
  return false;
}

CreatureButton* Creatures::GetNext() const {
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->isNext()) return slot.get();
  return nullptr;
}

bool Creatures::HasLocked() const {
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->progress() > 0.99f && !slot->isUnlocked()) return true;
  return false;
}

void Creatures::Clear() {
  if (creatures.empty() || !creatures.front()) return;
  creatures.front()->SetSelected(true);
  creatures.front()->SetUnlocked(true);
  selected = creatures.front();
}

}  // namespace hatch
