#pragma once
// `DailyBonus`: the daily bonus panel. It offers one creature slot of the collection for a
// rewarded advertisement: on the reward the creature is unlocked and selected, the player
// is rebuilt as it and a bonus world starts with it. The upgrade screen opens it once a play
// day while a slot waits to be bought (Offer). With no advertisement within 5 s the play
// button comes back and can be pressed again. While another popup stands (the rating
// prompt), the offered panel waits for it to go.
//
//   if (bonus->Offer()) return;  // the panel is up over the upgrade screen
//   bonus->Show(slot);
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/CreatureButton.h"
#include "screens/Panel.h"

namespace hatch {

class DailyBonus : public Panel {
  HATCH_COMPONENT(DailyBonus, Panel)

 public:
  static constexpr float kButtonsBack = 5.f;  // seconds without a reward before play returns

  Ref<Image> icon;              // the offered creature's picture
  Ref<Transform> rays1, rays2;  // ray bursts turning behind the icon
  Ref<Button> play;             // watches the advertisement
  Ref<Transform> levelIcon;
  Ref<Label> levelBonus;
  Ref<Transform> damageIcon;
  Ref<Label> damageBonus;
  Ref<Transform> foodIcon;
  Ref<Label> foodBonus;

  // Opens the panel for the first slot waiting to be bought, once a play day; false when
  // none waits or it was offered today already. True also when it waits on another popup.
  bool Offer();
  // Opens the panel for `slot`; nothing for none.
  void Show(CreatureButton* slot);
  // The play button: the rewarded advertisement.
  void Unlock();
  // The close button.
  void Close();
  void Hide() override { Close(); }
  // Goes with the upgrade screen it stands over, with no click: play was pressed past it.
  void Dismiss();
  // The reward: the creature is unlocked and a bonus world starts with it.
  void Get();

  // The slot offered, or null while the panel is closed.
  CreatureButton* creature() const { return creature_.get(); }

  void Awake() override;

 private:
  void ShowButtons();
  // Input off, the endless tweens stopped, the panel shrunk.
  void HidePanel();

  Ref<CreatureButton> creature_;
  Tween showButtons_;
};

}  // namespace hatch
