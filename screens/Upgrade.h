#pragma once
// `Upgrade`: the screen before every ordinary world, over the egg: the biome strip, the three
// upgrade tracks, the entries to the collection, the calendar and the achievements, two boost
// offers and the play button. Pressing play hides the screen and, once it has shrunk away,
// starts the world (Game::Play). The component's enabled flag is the input gate. On the first
// world only the play button is offered, growing in 1.5 s after the screen shows; on the
// second everything grows in after 1.5 s; later the screen takes presses at once. The entry
// buttons pulse while a creature waits to be bought, a calendar cell can be claimed or an
// achievement reward is ready; once a play day, while a creature waits to be bought, the
// daily bonus panel offers it over the screen. The level-up offer shows from the third world, the
// magnet from the fourth.
//
//   upgrade->Show();              // after the world and the player were created
//   upgrade->damage->total();     // what the player hatches with
#include <array>

#include "creatures/Scaling.h"
#include "hud/WorldProgressBar.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "screens/BoostButton.h"
#include "screens/UpgradeButton.h"

namespace hatch {

class Upgrade : public Behaviour {
  HATCH_COMPONENT(Upgrade, Behaviour)

 public:
  Ref<Canvas> canvas;
  Ref<GraphicRaycaster> raycaster;
  Ref<WorldProgressBar> globalProgress;
  Ref<UpgradeButton> level, damage, food;
  Ref<Transform> buttons;                            // the group of the three tracks
  Ref<Scaling> achievement, skinPanel, dailyReward;  // entry buttons with attention pulses
  Ref<Image> skinPanelIcon;
  Ref<Button> play;
  Ref<BoostButton> lelelUp, magnet;

  void Show();
  void Hide(bool doPlay);
  // The play button.
  void Play();
  // Stops input and switches the canvas off at once.
  void ForceHide();
  void UpdateTexts();
  // The HUD's plus beside the gems, and room for it.
  void ShowGemPlus(bool show);
  // The entry buttons: the collection and the calendar (with the click), the achievements.
  void ShowSkinPanel();
  void ShowDailyReward();
  void ShowAchievement();

  // The button of a track, or null when it is not authored.
  UpgradeButton* Track(UpgradeType type) const;
  // The track of the active game's upgrade screen, or null without one.
  static UpgradeButton* Active(UpgradeType type);

  void Awake() override;

 private:
  // What pops in and out: the strip, the three entries, the tracks' group, play (last).
  std::array<Transform*, 6> Parts() const;
  // Each entry pulses while there is something to take behind it.
  void SkinPanelAttention();
  void DailyRewardAttention();
  void AchievementAttention();
  // Once a play day, the daily bonus panel for a creature waiting to be bought.
  void OfferDailyBonus();
};

}  // namespace hatch
