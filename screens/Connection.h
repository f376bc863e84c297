#pragma once
// `Connection`: the no-internet panel. The game's connection check shows it while the device
// is offline, which covers the game with a spinner and pauses it, and hides it (resuming the
// game) once the internet is back. Showing it again while it is up changes nothing.
//
//   connection->Show();  // paused, spinner turning
//   connection->Hide();  // resumed
#include "platform/ui/RectTransform.h"
#include "screens/Panel.h"

namespace hatch {

class Connection : public Panel {
  HATCH_COMPONENT(Connection, Panel)

 public:
  Ref<RectTransform> loading;  // the spinner

  void Show() override;
  void Hide() override;
  bool visible() const { return visible_; }

 private:
  bool visible_ = false;  // the game is paused by this panel
};

}  // namespace hatch
