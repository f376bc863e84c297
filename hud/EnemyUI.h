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
class Info;
class Mark;

class EnemyUI : public Component {
  HATCH_COMPONENT(EnemyUI, Component)

 public:
  Ref<Image> panel;  // the icon
  Ref<Mark> mark;    // this entry's off-screen arrow
  Ref<Enemy> enemy;  // the enemy bound now, or none

  // Drops the last enemy's notifications, listens to `next` (may be null), hides the arrow
  // and paints the icon alive.
  void SetEnemy(Enemy* next);
  // Shows or hides the icon.
  void Toggle(bool active);
  // The enemy's first chase: the arrow starts pointing at it; later chases are not heard.
  void OnChase();
  // The enemy died: arrow hidden, icon dead with a punch.
  void OnKill(Character& creature);

 private:
  // The HUD that holds the colours: the game's, else the one above this entry.
  const Info* info() const;
  void Unsubscribe();

  int chaseListener_ = 0;
  int killListener_ = 0;
};

}  // namespace hatch
