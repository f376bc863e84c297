#pragma once
// `RateUs`: the rating prompt. It opens by itself when a world whose index is in `levels` is
// built, at most once per world index (the stored "RateShowed" moves up to the world each
// time), never once "Rated" is set; the settings panel opens it whenever asked. Opening it
// runs the platform's review flow (Device's InAppReview): request, then launch with what the
// request granted; a refused request ends it quietly, and the answer is never looked at.
// Where the platform has no review dialog of its own (the desktop), this panel is the
// prompt: it pops in while the flow waits on it, and any of its buttons answers it.
// Opening by itself (Offer), it waits until no other popup stands; asked for, it opens at once.
//
//   if (rate->canShow()) rate->Offer();
#include <vector>

#include "platform/time/Routine.h"
#include "screens/Panel.h"

namespace hatch {

class InAppReview;

class RateUs : public Panel {
  HATCH_COMPONENT(RateUs, Panel)

 public:
  std::vector<int> levels;  // the 0-based world indices at which the prompt opens by itself
  Ref<Button> rateButton;   // the prompt's answers, besides its close button
  Ref<Button> later;

  bool canShow() const;
  // `dialog` has no effect; the prompt is counted as shown for the current world.
  void Show(bool dialog);
  // Show(true) once no other popup stands.
  void Offer();
  // The review routine, resumed once a frame until the flow is over.
  Routine StartReview();
  // Starts the review routine.
  void Android();
  // Answers the game's own prompt, when it is up.
  void Hide() override;

  void Awake() override;

 private:
  InAppReview* manager_ = nullptr;  // the review service of the latest request
};

}  // namespace hatch
