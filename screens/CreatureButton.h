#pragma once
// `CreatureButton`: one slot of the creature collection: a creature kind, locked until the
// world index reaches `unlockWorld`, then bought with gems. Its window opens three worlds
// before the unlock world (`isNext`), when the new-creature panel starts filling. The flags
// are stored under the slot's scene object name + "isUnlocked" / "isSelected" (part of the
// save format). The slot's card on the collection screen joins it with the collection.
//
//   if (CreatureButton* next = creatures->GetNext()) icon->sprite = next->iconStart();
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class Creature;

class CreatureButton : public Component {
  HATCH_COMPONENT(CreatureButton, Component)

 public:
  std::vector<std::string> icons;  // sprite per evolution stage
  int cost = 0;                    // gems
  int unlockWorld = 0;             // the 0-based world index from which it can be bought
  Ref<Creature> creature;          // the body template this slot plays

  bool isUnlocked() const;
  void SetUnlocked(bool value);
  bool isSelected() const;
  void SetSelected(bool value);
  // 1 − clamp01((unlockWorld − world) / 3): how far its window has filled at `world`.
  float Progress(int world) const;
  float progress() const;
  float progressNext() const;
  bool isNext() const { return progress() < 0.99f && progressNext() > 0.01f; }
  // The icon of the creature's current stage; empty without icons.
  std::string iconStart() const;
};

}  // namespace hatch
