#pragma once
// `Info`: the in-game HUD root. So far it shows and hides the enemies panel (popped in after
// the egg hatches and after a revive, shrunk away when the player is created, dies or meets
// the boss), holds the two wallets and the world's enemies, the boss last, for the panel's
// marks; the world caption and the enemy marks themselves join it later.
//
//   Game::active()->info->ToggleEnemiesPanel(true);
//   Game::active()->info->money->Add(15);
//   info->SetEnemies(world->enemies);
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "screens/Currency.h"

namespace hatch {

class Enemy;

class Info : public Behaviour {
  HATCH_COMPONENT(Info, Behaviour)

 public:
  Ref<Transform> enemiesPanel;      // the panel of enemy icons
  Ref<Currency> money;
  Ref<Currency> gems;
  std::vector<Ref<Enemy>> enemies;  // every enemy of the world, the boss last

  // Scales the panel to 1 (OutBack) or 0 (InBack) over 0.25 s.
  void ToggleEnemiesPanel(bool active);
  // Binds the world's enemies, in spawn order.
  void SetEnemies(const std::vector<Ref<Enemy>>& list);
};

}  // namespace hatch
