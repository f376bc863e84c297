/*
 * Keeps one slot of the collection selected and answers questions about the others. Awake
 * subscribes to the slots and restores the stored choice; after that selection goes through
 * OnSelect, which rewrites the flags, redraws the slots and updates the upgrade screen's picture.
 * The getters scan in list order and return the first match, so the order of creatures decides
 * which slot is offered.
 */
#include "screens/Creatures.h"

#include "core/Data.h"
#include "core/Effect.h"
#include "core/Game.h"
#include "platform/tween/Tweens.h"
#include "screens/AdBonus.h"
#include "screens/NewCreature.h"
#include "screens/Upgrade.h"
#include "services/Ad.h"

namespace hatch {

HATCH_REGISTER(Creatures, [](auto& f) { f("creatures", &Creatures::creatures); })

void Creatures::Awake() {
  Panel::Awake();
  // Has to come before the search below, so that a game at world 0 finds a selected slot.
  if (Data::world() == 0 && !creatures.empty() && creatures.front()) {
    creatures.front()->SetSelected(true);
    creatures.front()->SetUnlocked(true);
  }
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot) slot->onSelect.AddListener([this](CreatureButton* s) { OnSelect(s); }, this);
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->isSelected()) {
      // Stopping at the first match is enough even if several slots are stored as selected,
      // because OnSelect clears the rest.
      OnSelect(slot.get());
      break;
    }
}

void Creatures::OnSelect(CreatureButton* slot) {
  selected = slot;
  for (const Ref<CreatureButton>& s : creatures) {
    if (!s) continue;
    s->SetSelected(s.get() == slot);
    // The flag is written first because UpdateState reads it back. Colours fade only while the
    // screen is open.
    s->UpdateState(shown());
  }
  // Shrinks every icon, since the slot that was selected before is not remembered, then enlarges
  // the new one.
  ResetIcons();
  GrowSelectedIcon();
  const Game* game = Game::active();
  if (Upgrade* upgrade = game ? game->upgrade.get() : nullptr; upgrade && upgrade->skinPanelIcon)
    if (std::string icon = slot->iconStart(); !icon.empty())
      upgrade->skinPanelIcon->sprite = std::move(icon);
}

void Creatures::ResetIcons() {
  for (const Ref<CreatureButton>& s : creatures) {
    if (!s || !s->icon) continue;
    Tweens::Kill(&s->icon->transform());
    s->icon->transform().SetLocalScale(Vec3(1.f));
  }
}

void Creatures::GrowSelectedIcon() {
  if (!selected || !selected->icon) return;
  Tweens::Scale(selected->icon->transform(), 1.1f, 0.25f).SetEase(Ease::OutBack).SetUpdate(true);
}

void Creatures::Show() {
  Pop();
  SetEnabled(true);
  for (const Ref<CreatureButton>& s : creatures)
    if (s) s->UpdateState();
  // Hide returned all icons to normal size, so the selected one is enlarged again on each opening.
  GrowSelectedIcon();
}

void Creatures::Hide() {
  // Also asked when nothing is open (a bonus world starting): nothing to close then.
  if (!shown()) return;
  Game* game = Game::active();
  Upgrade* upgrade = game ? game->upgrade.get() : nullptr;
  if (upgrade && upgrade->skinPanel) upgrade->skinPanel->Annotation(HasLocked());
  ResetIcons();
  SetEnabled(false);
  // The choice reaches the game here, on closing, not in OnSelect; trying several slots in a row
  // applies only the last.
  if (game) game->SetCreature();
  if (Effect* effect = Effect::active()) effect->Click();
  // Looks the game up again instead of capturing the pointer, as the callback may run after this
  // method has returned.
  Shrink([] {
    if (!Ad::interstitialOnClose) return;
    const Game* g = Game::active();
    if (g && g->adBonus) g->adBonus->Show("CloseCreatures", nullptr, true);
  });
}

bool Creatures::ShowNext() {
  CreatureButton* next = GetNext();
  NewCreature* panel = NewCreature::active();
  if (!next || !panel) return false;
  panel->Show(next, false);
  return true;
}

CreatureButton* Creatures::GetNext() const {
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->isNext()) return slot.get();
  return nullptr;
}

CreatureButton* Creatures::GetUnfinished() const {
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->isUnlocked() && !slot->isMaxStage()) return slot.get();
  return nullptr;
}

int Creatures::GetUnlockedCount() const {
  // World 0 answers 1 without reading the flags, matching the single slot Awake opens there.
  if (Data::world() == 0) return 1;
  int count = 0;
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->isUnlocked()) ++count;
  return count;
}

CreatureButton* Creatures::GetLocked() const {
  // Progress moves in thirds, so passing 0.99 means it is full: the world has reached unlockWorld.
  // One world earlier it is only about 0.67.
  for (const Ref<CreatureButton>& slot : creatures)
    if (slot && slot->progress() > 0.99f && !slot->isUnlocked() &&
        slot->type != CreatureType::Legendary)
      return slot.get();
  return nullptr;
}

void Creatures::Clear() {
  if (creatures.empty() || !creatures.front()) return;
  // Unlocked before OnSelect, whose redraw reads this flag. The other slots lose their selection
  // but keep their unlocked flags.
  creatures.front()->SetUnlocked(true);
  OnSelect(creatures.front().get());
}

}  // namespace hatch
