#pragma once
// `NewCreature`: the panel between worlds that brings the next creature closer. After a won
// world it shows the next slot's window filling by a third (0 → 33 → 67 → 100 %); at 100 % it
// offers the creature for its gems, with `no` coming in later. It also plays the unlock
// whenever a slot is bought, from here or from the collection: the silhouette turns white
// and the creature becomes the selected one. When it hides after a post-win showing, the
// next world loads.
//
//   if (CreatureButton* next = creatures->GetNext()) NewCreature::active()->Show(next, false);
//   NewCreature::active()->Show(slot, true);  // just paid for: unlock now
//
// The component's enabled flag guards the unlock: off from Get until the panel has hidden.
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace hatch {

class CreatureButton;

class NewCreature : public Behaviour {
  HATCH_COMPONENT(NewCreature, Behaviour)

 public:
  // The scene's panel, found on first use and again whenever the cached one is gone.
  static NewCreature* active();

  Ref<Canvas> canvas;
  Ref<GraphicRaycaster> raycaster;
  Ref<Image> panel;     // takes the colour of the slot's frame
  Ref<Image> icon;      // the creature's picture, a silhouette until unlocked
  Ref<Transform> rays;  // the burst turning behind the icon
  Ref<Button> buy, no;  // the offer at 100 %
  Ref<Transform> progressPanel;
  Ref<Image> progress;       // filled by the window's progress
  Ref<Label> costLabel;      // gems icon and price
  Ref<Label> progressLabel;  // "{0}%"
  Ref<Transform> levelIcon;
  Ref<Label> levelBonus;
  Ref<Transform> damageIcon;
  Ref<Label> damageBonus;
  Ref<Transform> foodIcon;
  Ref<Label> foodBonus;

  // Opens the panel for `slot`: `unlockNow` when it has just been paid for, otherwise the
  // progress shown after a won world.
  void Show(CreatureButton* slot, bool unlockNow);
  // The buy button.
  void Unlock();
  // The decline button.
  void No();
  // Unlocks and selects the slot, with the unlock animation; then the panel hides.
  void Get();
  // Shrinks the panel away; after a post-win showing, the next world loads.
  void Hide();
  // Opens input and grows the two offer buttons in.
  void ShowButtons();
  // The slot being shown, or null.
  CreatureButton* creature() const { return creature_.get(); }

  void Awake() override;

 private:
  void PlayProgress();
  void Offer();
  void ShowPercent(float fill);
  Ref<CreatureButton> creature_;
};

}  // namespace hatch
