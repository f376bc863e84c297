#pragma once
// `Creatures`: the creature collection: one slot per creature kind, unlocked with gems as the
// world index reaches each one's unlock world. After a won world it opens the new-creature
// panel when a slot is next in line; with none, ShowNext opens nothing and the game loads the
// next world itself.
//
//   if (!creatures->ShowNext()) game->LoadNext();
//   if (CreatureButton* next = creatures->GetNext()) ...  // the progress strip's icon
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
  // Closes the screen and rebuilds the player as the selected creature.
  void Hide() override;
  // The new-creature panel for the next slot in line; false when none is.
  bool ShowNext();
  // The first slot whose window is open, or null.
  CreatureButton* GetNext() const;
  // Whether a creature is waiting to be bought.
  bool HasLocked() const;
  // After a progress reset: the starter selected and unlocked.
  void Clear();

  // The first slot stored as selected is the selected one.
  void Awake() override;
};

}  // namespace hatch
