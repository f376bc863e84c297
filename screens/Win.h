#pragma once
// `Win`: the screen after a beaten boss. The player's level counts down on its badge while
// the reward counts up to it; then a needle sweeps over the ×2 ×3 ×4 ×3 ×2 strip. More stops
// the needle where the finger went down and, after a rewarded advertisement, multiplies the
// reward and moves on by itself; Next, shown 2 s later, takes the plain reward.
//
//   win->Show();       // from Game::Win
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
  // The multiplier for a needle at local x: 4, 3 or 2.
  static int Multiplier(float x);

  void LateUpdate() override;
};

}  // namespace hatch
