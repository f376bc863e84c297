#include "screens/Creatures.h"

#include "core/Effect.h"
#include "core/Game.h"

namespace hatch {

HATCH_REGISTER(Creatures, [](auto& f) { f("creatures", &Creatures::creatures); })

void Creatures::Awake() {
  Panel::Awake();
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->isSelected()) {
      selected = slot;
      break;
    }
}

void Creatures::Show() {
  Panel::Show();
}

void Creatures::Hide() {
  Panel::Hide();
  if (Game* game = Game::active()) game->SetCreature();
  if (Effect* effect = Effect::active()) effect->Click();
}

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
