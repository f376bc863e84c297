#pragma once
// `Panel`: the pattern every popup screen shares. Created with its canvas and input receiver
// off; Show turns both on and pops `panel` from scale 0 to 1 over 0.25 s (OutBack); Hide
// turns the input receiver off and shrinks the panel back over 0.25 s (InBack), switching
// the canvas off at the end. A `close` button, where authored, calls Hide. The component's
// enabled flag is the screen's input gate: button handlers return at once while it is off.
// The pops run in real time, whatever the game speed. The popups that open by themselves
// (the rating prompt, the daily bonus) stand alone: each waits until no other popup stands.
//
//   class Fail : public Panel { ... };
//   fail->Show();
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Callback.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace hatch {

class Panel : public Behaviour {
  HATCH_COMPONENT(Panel, Behaviour)

 public:
  Ref<Canvas> canvas;
  Ref<GraphicRaycaster> raycaster;  // lets the panel receive touches
  Ref<Transform> panel;             // the part that pops
  Ref<Button> close;                // calls Hide, where the panel has one

  virtual void Show();
  virtual void Hide();
  bool shown() const { return canvas && canvas->enabled(); }
  // True while another popup of the scene stands, its pop-out included.
  bool othersShown();

  void Awake() override;

 protected:
  // Canvas and input receiver on and the pop, with `onShown` once the panel is up (at once
  // without one). The input gate is left as it is: screens open it when they are ready.
  void Pop(Callback<void()> onShown = {});
  // Input receiver off and the shrink, then the canvas off and `onHidden` (at once without a
  // panel). The input gate is left as it is.
  void Shrink(Callback<void()> onHidden = {});
  // Calls `show` once no other popup stands: at once when none does, else from a routine
  // that waits for the last one to go.
  void ShowAlone(Callback<void()> show);

 private:
  Routine WaitAlone(Callback<void()> show);
  std::vector<Ref<Panel>> others_;  // the scene's other popups, found on the first look
  bool othersFound_ = false;
};

}  // namespace hatch
