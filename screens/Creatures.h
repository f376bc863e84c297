#pragma once
// `Creatures`: the creature collection screen, opened from the upgrade screen's skin button:
// a grid of slots, one per creature kind, unlocked with gems as the world index reaches each
// one's unlock world. Exactly one unlocked slot is selected; its creature is the one played,
// rebuilt when the screen closes. After a won world it opens the new-creature panel when a
// slot is in its window; with none, ShowNext opens nothing and the game loads the next world
// itself.
//
//   if (!creatures->ShowNext()) game->LoadNext();
//   if (CreatureButton* next = creatures->GetNext()) ...  // the progress strip's icon
//   upgrade->skinPanel->Annotation(creatures->HasLocked());
#include <vector>

#include "screens/CreatureButton.h"
#include "screens/Panel.h"

namespace hatch {

class Creatures : public Panel {
  HATCH_COMPONENT(Creatures, Panel)

 public:
  std::vector<Ref<CreatureButton>> creatures;  // the slots in display order, the starter first
  Ref<CreatureButton> selected;

  void Show() override;
  // Closes the screen and rebuilds the player as the selected creature; then, where the
  // advertising policy asks for it, an interstitial with its money bonus.
  void Hide() override;
  // The new-creature panel for the next slot in line; false when none is.
  bool ShowNext();
  // The first slot whose window is open, or null.
  CreatureButton* GetNext() const;
  // The first unlocked slot with stages still to reach, or null.
  CreatureButton* GetUnfinished() const;
  // 1 on the first world, whatever is stored; otherwise the slots unlocked.
  int GetUnlockedCount() const;
  // The first slot waiting to be bought (its unlock world reached, still locked; never a
  // Legendary one), or null.
  CreatureButton* GetLocked() const;
  // Whether a creature is waiting to be bought.
  bool HasLocked() const { return GetLocked() != nullptr; }
  // After a progress reset: the starter selected and unlocked.
  void Clear();

  // Selects the first slot stored as selected (the starter on the first world).
  void Awake() override;

 private:
  // `slot` becomes the selected one: every flag rewritten, every slot refreshed.
  void OnSelect(CreatureButton* slot);
  void GrowSelectedIcon();
  void ResetIcons();
};

}  // namespace hatch
