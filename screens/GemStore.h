#pragma once
// `GemStore`: the gem offer: 20 gems for watching a rewarded advertisement. It opens when the
// gems wallet cannot pay a price, or from the HUD's plus beside the gems; the offer can be
// taken again and again, once a second at most (real time), and the panel stays open until
// its close button is pressed. An advertisement not watched to the end pays nothing.
//
//   gemStore->Show();
//   gemStore->Apply20();  // the offer's button: the advertisement "GEM20", then 20 gems
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "screens/Panel.h"

namespace hatch {

class GemStore : public Panel {
  HATCH_COMPONENT(GemStore, Panel)

 public:
  Ref<Transform> amount20;  // the offer's figure, flown into the gems wallet when paid
  Ref<Button> offer;        // calls Apply20

  // Both with the click.
  void Show() override;
  void Hide() override;
  // The offer's button; ignored for a second after each press.
  void Apply20();
  // The advertisement was watched to the end.
  void OnApply20();

  void Awake() override;
};

}  // namespace hatch
