#pragma once
// `Info`: the in-game HUD root. It announces the world number (the caption pops in at the
// top of the screen and settles at `worldTop`), holds the two wallets, shows the enemies
// panel (one icon per enemy of the world and a larger one for the boss, each turning to the
// `dead` colour when its enemy dies, with an arrow at the screen edge once it chases the
// player) and opens the settings.
//
//   info->SetWorldIndex(false, Data::world() + 1);   // "World 8"
//   info->SetEnemies(world->enemies);                // the boss last
//   Game::active()->info->money->Add(15);
#include <vector>

#include "hud/EnemyUI.h"
#include "platform/math/Types.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Currency.h"

namespace hatch {

class Enemy;
class GameObject;

class Info : public Behaviour {
  HATCH_COMPONENT(Info, Behaviour)

 public:
  Ref<Canvas> canvas;
  Ref<Button> settingsButton;   // the gear: Settings
  Ref<Label> worldIndex;        // the world caption
  Ref<RectTransform> worldTop;  // where the caption comes to rest
  Ref<Currency> money;
  Ref<Currency> gems;
  Ref<RectTransform> gemLabel;         // its right edge moves aside for gemPlus
  Ref<GameObject> gemPlus;             // opens the gem offer; the upgrade screen shows it
  Ref<Transform> enemiesPanel;         // the panel of enemy icons
  std::vector<Ref<EnemyUI>> enemyUIs;  // the ordinary enemies' entries, in wave order
  Ref<EnemyUI> bossUI;
  Color dead{0.3f, 0.3f, 0.3f, 1.f};  // icon of a killed enemy
  Color alive{1.f, 1.f, 1.f, 1.f};    // icon of a living enemy
  std::vector<Ref<Enemy>> enemies;    // every enemy of the world, the boss last

  // The caption "World #" (or "Bonus #"), translated, with # = index.
  void SetWorldIndex(bool isBonus, int index);
  // Scales the panel to 1 (OutBack) or 0 (InBack) over 0.25 s.
  void ToggleEnemiesPanel(bool active);
  // Binds the world's enemies, in spawn order, the boss last: entry i to enemy i, the
  // entries past the ordinary enemies hidden, bossUI to the last one. A world with more
  // ordinary enemies than entries gets more: copies of the authored entries (and of their
  // arrows), row after row under the first, so every enemy has its icon.
  void SetEnemies(const std::vector<Ref<Enemy>>& list);
  // The settings button.
  void Settings();
  // Refreshes both wallets' labels (after a progress reset).
  void Clear();

  void Awake() override;

 private:
  static constexpr float kRowGap = 16.f;  // between rows of entries, in canvas units

  // One more entry, copied from the authored one of its column; false without one to copy.
  bool AddEntry();

  Sequence caption_;                 // the caption's flight to worldTop
  std::size_t authoredEntries_ = 0;  // the entries the HUD was built with
};

}  // namespace hatch
