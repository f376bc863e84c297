#pragma once
// `Fail`: the screen shown when the player is eaten: revive (back to play in the same world
// at once) or decline, which retries the world from the start.
//
//   Game::active()->fail->Show();
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/Panel.h"

namespace hatch {

class Fail : public Panel {
  HATCH_COMPONENT(Fail, Panel)

 public:
  Ref<Button> revive;
  Ref<Transform> no;  // the decline button: retries the world
  Ref<Image> retry;   // the picture on the revive button

  void Show() override;
  // The revive button.
  void Revive();
  void OnRevive();
  // The decline button.
  void Retry();

  void Awake() override;

 private:
  void ShowReward();
};

}  // namespace hatch
