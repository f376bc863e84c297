#pragma once
// `CreatureButton`: one slot of the creature collection: a creature kind, locked until the
// world index reaches `unlockWorld`, then bought with gems (a Legendary slot at any world).
// Its window opens three worlds before the unlock world (`isNext`), when the new-creature
// panel starts filling. Unlocking grants `bonus` levels to one upgrade track, once. The flags
// are stored under the slot's scene object name + "isUnlocked" / "isSelected" (part of the
// save format: slot names must be unique and never change).
//
//   slot->onSelect.AddListener([this](CreatureButton* s) { OnSelect(s); });
//   if (CreatureButton* next = creatures->GetNext()) icon->sprite = next->iconStart();
//
// Taps: the slot itself selects it (a locked one punches its hint), the buy button buys it,
// the stage slider replays a stage already reached. The component's enabled flag guards the
// buy button for 2 s after a purchase starts.
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Event.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "screens/CreatureType.h"
#include "screens/UpgradeType.h"

namespace hatch {

class Creature;
class Currency;

class CreatureButton : public Behaviour {
  HATCH_COMPONENT(CreatureButton, Behaviour)

 public:
  Ref<Image> button;  // the frame; its colour also tints the new-creature panel
  Ref<Image> icon;    // black while locked, white once unlocked
  Ref<Image> back;    // coloured `unlocked` or `locked`
  Ref<Image> select;  // shown on the selected slot only
  Ref<Transform> buy;
  Event<CreatureButton*> onSelect;  // selected, or its stage changed
  UpgradeType bonusType = UpgradeType::Damage;
  int bonus = 0;  // added to the bonusType track's bonus when unlocked
  Ref<Transform> levelIcon;
  Ref<Label> levelLabel;
  Ref<Transform> damageIcon;
  Ref<Label> damageLabel;
  Ref<Transform> foodIcon;
  Ref<Label> foodLabel;
  std::vector<std::string> icons;  // the creature's picture per stage, 0 = first
  Ref<Slider> stage;               // whole numbers from 0 up
  Ref<Transform> stagePoints;      // the row of stage dots
  std::vector<Ref<Image>> stages;  // the dots, by stage
  Color lockedStage{0.f, 0.f, 0.f, 0.25f};
  Color unlockedStage{1.f, 1.f, 1.f, 1.f};
  Color selectedStage{1.f, 0.71f, 0.15f, 1.f};
  int cost = 0;            // gems
  int unlockWorld = 0;     // the 0-based world index from which it can be bought
  Ref<Label> worldLabel;   // "World #" while the unlock world is ahead
  Ref<Label> buyLabel;     // the price on the buy button
  Ref<Creature> creature;  // the body template this slot plays
  CreatureType type = CreatureType::Common;

  bool isUnlocked() const;
  void SetUnlocked(bool value);
  bool isSelected() const;
  void SetSelected(bool value);
  // The position of `creature` in the game's creatureTemplates (Data::creature); -1 if absent.
  int index() const;
  // 1 − clamp01((unlockWorld − world) / 3): how far its window has filled at `world`.
  float Progress(int world) const;
  float progress() const;
  float progressNext() const;
  bool isNext() const { return progress() < 0.99f && progressNext() > 0.01f; }
  // Every stage of the creature reached.
  bool isMaxStage() const;
  // The icon of the creature's current stage; empty without icons.
  std::string iconStart() const;
  // The HUD's gems wallet, or null.
  static Currency* gems();

  // The look from the stored state. `animate`: colours that change fade over 0.25 s (the
  // collection is on screen) instead of switching at once.
  void UpdateState(bool animate = false);
  // The slot was tapped.
  void Select();
  // The stage slider moved.
  void SelectStage();
  // The buy button.
  void Unlock();
  // Adds `bonus` to the bonusType track, once per unlock.
  void UseBonus();

  void Awake() override;

 private:
  Color locked{0.f, 0.f, 0.f, 0.25f};
  Color unlocked{1.f, 1.f, 1.f, 0.25f};
};

}  // namespace hatch
