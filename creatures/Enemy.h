#pragma once
// `Enemy`: the computer-controlled character. So far it carries its wave data and the boss
// flag the player's contact rule reads; entering play (Chase), the speed-ups and its own
// attack rules join it with the enemy waves.
//
//   if (auto* enemy = dynamic_cast<Enemy*>(&other); enemy && enemy->isBoss) ...
#include "creatures/Character.h"

namespace hatch {

class Enemy : public Character {
  HATCH_COMPONENT(Enemy, Character)

 public:
  int wave = 0;       // the wave it belongs to
  float range = 0.f;  // distance from the player at which it enters
  float angle = 0.f;  // bearing in degrees around the player at which it enters
  bool isBoss = false;
  float speedUp = 1.f;
  float speedUpTime = 30.f;
  Event<> onChase;
  float maxSpeedFactor = 1.5f;
  float startFactor = 1.f;
};

}  // namespace hatch
