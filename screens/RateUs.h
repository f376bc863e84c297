#pragma once
// `RateUs`: the rating prompt. It opens by itself when a world whose index is in `levels` is
// built, at most once per world index (the stored "RateShowed" moves up to the world each
// time), never once "Rated" is set; the settings panel opens it whenever asked. The prompt
// stands for the platform's review flow until one is connected; Hide closes it.
//
//   if (rate->canShow()) rate->Show(true);
#include <vector>

#include "screens/Panel.h"

namespace hatch {

class RateUs : public Panel {
  HATCH_COMPONENT(RateUs, Panel)

 public:
  std::vector<int> levels;  // the 0-based world indices at which the prompt opens by itself

  bool canShow() const;
  // `dialog` has no effect; the prompt is counted as shown for the current world.
  void Show(bool dialog);
};

}  // namespace hatch
