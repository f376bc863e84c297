#pragma once
// `DeltaText`: a floating signed number ("+3", "-3") under a badge or bar. Changes of the
// same sign add up into one total that drifts up once and fades `showTime` after the
// latest change; a change of the other sign starts a new total.
//
//   level->deltaLabel->Show(-10);  // reads "-10" in `minus`
#include <string>

#include "platform/math/Types.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Component.h"

namespace hatch {

class DeltaText : public Component {
  HATCH_COMPONENT(DeltaText, Component)

 public:
  // Authored.
  Ref<WorldText> label;
  std::string prefix;  // put before the sign, such as a wallet's icon
  float fadeTime = 0.25f;
  float showTime = 1.f;
  Vec3 move{0.f, 0.25f, 0.f};  // drift over the whole show, relative
  Color minus{0.93f, 0.26f, 0.21f, 1.f};
  Color plus{0.36f, 0.8f, 0.29f, 1.f};

  // The accumulated total shown, and the last delta added.
  int value = 0;
  int prev = 0;
  // The authored local position, taken on creation.
  Vec3 position{0.f};

  void Show(int delta);
  // Clears the total, puts the text back where it was authored and deactivates it.
  void Hide();

  void Awake() override;
  void OnDisable() override;
};

}  // namespace hatch
