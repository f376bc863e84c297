#pragma once
// `EnemyUI`: one entry of the HUD's enemies panel: an icon and an off-screen arrow bound to
// one enemy. The icon turns to the HUD's `dead` colour with a punch when its enemy is eaten;
// the arrow runs from the enemy's first chase until its death.
//
//   entry->SetEnemy(enemy);   // alive colour, arrow hidden, listening to the enemy
//   entry->Toggle(false);     // a world with fewer enemies than entries
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace hatch {

class Character;
class Enemy;
class Mark;

class EnemyUI : public Component {
  HATCH_COMPONENT(EnemyUI, Component)

 public:
  Ref<Image> panel;  // the icon
  Ref<Mark> mark;    // this entry's off-screen arrow
  Ref<Enemy> enemy;  // the enemy bound now, or none

  void SetEnemy(Enemy* next);
  // Shows or hides the icon.
  void Toggle(bool active);
  void OnChase();
  void OnKill(Character& creature);
};

}  // namespace hatch
