#pragma once
// `Upgrade`: the screen before every world, over the egg: the three upgrade tracks and the
// play button. Pressing play hides the screen and, once it has shrunk away, starts the world
// (Game::Play). The component's enabled flag is the input gate; on the first world the play
// button grows in 1.5 s after the screen shows, and only then does it take presses.
//
//   upgrade->Show();              // after the world and the player were created
//   upgrade->damage->total();     // what the player hatches with
//
// The collection, calendar, achievement and boost entries join it with their screens.
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "screens/UpgradeButton.h"

namespace hatch {

class Upgrade : public Behaviour {
  HATCH_COMPONENT(Upgrade, Behaviour)

 public:
  Ref<Canvas> canvas;
  Ref<UpgradeButton> level, damage, food;
  Ref<Button> play;

  void Show();
  void Hide(bool doPlay);
  // The play button.
  void Play();
  // Stops input and switches the canvas off at once.
  void ForceHide();

  // The button of a track, or null when it is not authored.
  const UpgradeButton* Track(UpgradeType type) const;
  // The track of the active game's upgrade screen, or null without one.
  static const UpgradeButton* Active(UpgradeType type);

  void Awake() override;
};

}  // namespace hatch
