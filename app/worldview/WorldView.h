#pragma once
// `WorldView`: the developer view of one world (`hatchling --world N`). The game loads world
// N the way it loads it for a player, the view presses the upgrade screen's Play, and once the
// player has hatched a finger on the touch stick walks it round a fixed circle, so the ring
// recycles and the waves chase it. The camera rises to show the ring around the player.
//
//   hatchling --world 3 --screenshot docs/biome-1.png
#include "platform/math/Types.h"
#include "platform/time/Behaviour.h"

namespace hatch {

class WorldView : public Behaviour {
  HATCH_COMPONENT(WorldView, Behaviour)

 public:
  float lapTime = 30.f;     // seconds of game time per circle
  float deflection = 0.9f;  // of the stick's radius: how fast it walks
  float lift = 7.f;         // the camera rig's offset, times this

  void Start() override;
  void Update() override;

 private:
  Routine PressPlay();
  bool walking_ = false;
  Vec2 finger_{0.f};  // where the finger went down, pixels
};

// Stores `index` as the world to play (the caller runs on a scratch store) and adds the view
// ("worldview/worldview") to the loaded scene. False (logged) when the template is missing.
bool ShowWorld(int index);

}  // namespace hatch
