#pragma once
// `BossFight`: the tap fight that opens when the player and the boss meet. Both turn to face
// each other, the camera frames them and the popup asks for taps; every tap is a quick strike
// that moves levels from the boss to the player. The first tap starts the countdown; when it
// runs out one heavy strike follows, then the levels decide (equal levels win). The boss is
// the world's last enemy; without it (or a player) the popup shows but takes no taps.
//
//   Game::active()->bossFight->Show();  // a second Show while fighting changes nothing
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Panel.h"

namespace hatch {

class BossFight : public Panel {
  HATCH_COMPONENT(BossFight, Panel)

 public:
  Ref<Label> title;       // the call to tap
  float timer = 2.f;      // the countdown, seconds
  Ref<Image> timerImage;  // drains from full to empty
  bool timerIsStarted = false;
  int taps = 0;
  bool canTap = false;

  void Show() override;
  void Hide() override;
  // The countdown ran out: one heavy strike, then the levels decide.
  void StopTaps();
  // Equal levels win.
  void CheckLevels();
  void Win();
  void Fail();

  // Reads the taps.
  void Update() override;

 private:
  // Whether the fight is already showing: the input receiver, else the canvas.
  bool showing() const;
};

}  // namespace hatch
