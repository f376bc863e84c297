#pragma once
// `Info`: the in-game HUD root. So far it shows and hides the enemies panel (popped in after
// the egg hatches and after a revive, shrunk away when the player is created, dies or meets
// the boss) and holds the two wallets; the world caption and the enemy icons join it later.
//
//   Game::active()->info->ToggleEnemiesPanel(true);
//   Game::active()->info->money->Add(15);
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "screens/Currency.h"

namespace hatch {

class Info : public Behaviour {
  HATCH_COMPONENT(Info, Behaviour)

 public:
  Ref<Transform> enemiesPanel;  // the panel of enemy icons
  Ref<Currency> money;
  Ref<Currency> gems;

  // Scales the panel to 1 (OutBack) or 0 (InBack) over 0.25 s.
  void ToggleEnemiesPanel(bool active);
};

}  // namespace hatch
