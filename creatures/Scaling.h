#pragma once
// `Scaling`: the attention pulse on a badge image (something new to see on a screen).
//
//   scaling->Annotation(true);   // shows the image, pulsing between 1 and 1.2
//   scaling->Annotation(false);  // hidden, back at scale one
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace hatch {

class Scaling : public Component {
  HATCH_COMPONENT(Scaling, Component)

 public:
  Ref<Image> annotation;

  void Annotation(bool on);
};

}  // namespace hatch
