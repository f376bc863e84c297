#pragma once
// `GemStore`: the gem offer: 20 gems for watching a rewarded advertisement. It opens when the
// gems wallet cannot pay a price, or from the HUD's plus beside the gems; the offer can be
// taken again and again, once a second at most, and the panel stays open until closed.
//
//   gemStore->Show();
#include "platform/scene/Transform.h"
#include "screens/Panel.h"

namespace hatch {

class GemStore : public Panel {
  HATCH_COMPONENT(GemStore, Panel)

 public:
  Ref<Transform> amount20;  // the offer's figure, flown into the gems wallet when paid

  void Show() override;
  void Hide() override;
  // The offer's button.
  void Apply20();
  void OnApply20();
};

}  // namespace hatch
