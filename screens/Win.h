#pragma once
// `Win`: the screen after a beaten boss. The player's level counts down on its badge while
// the reward counts up to it; then a needle sweeps over the ×2 ×3 ×4 ×3 ×2 strip. More stops
// the needle where the finger went down and, after a rewarded advertisement, multiplies the
// reward and moves on by itself; Next, shown 2 s later, takes the plain reward. When no
// advertisement can be shown, Next comes back a second after More, so the player can always
// leave.
//
//   win->Show();       // from Game::Win
//   Win::Multiplier(120.f);  // 3
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/Panel.h"

namespace hatch {

class Win : public Panel {
  HATCH_COMPONENT(Win, Panel)

 public:
  Ref<Label> reward;      // money icon and amount
  Ref<Transform> factor;  // the multiplier strip
  Ref<Transform> select;  // the needle; local x runs −200..200
  Ref<Button> more;
  Ref<Button> next;
  std::vector<Ref<Transform>> factorLabels;  // for needle positions −2..2
  int rewardMoney = 0;                       // what NextWorld pays

  void Show() override;
  void Hide() override;
  void More();
  void OnMore();
  // The next button.
  void Next();
  void NextWorld();
  // The strip position (−2..2) under a needle at local x; 0 within 65 of the centre.
  static int NeedlePosition(float x);
  // The multiplier for a needle at local x: 4, 3 or 2.
  static int Multiplier(float x);

  void Awake() override;
  // More runs on the press itself, so the needle stops where the finger went down.
  void LateUpdate() override;

 private:
  void ShowReward();
  void CompleteReward();
  // rewardMoney = `to` at once; the label counts from `from` to `to` over `duration` seconds
  // of real time while the level badge counts down, then punches; `then` follows.
  void Count(int from, int to, float duration, void (Win::*then)());
  void ShowCount(int shown);

  bool multiplying_ = false;  // the advertisement paid: the multiplied count runs
};

}  // namespace hatch
