#pragma once
// `Game`: the hub every component reaches the current world through, and the 60 Hz frame
// counter that frame-stepped animations index their tables with. This is the part the
// creatures need; the world/player lifecycle and the screens join it later.
//
//   World* world = Game::active() ? Game::active()->world.get() : nullptr;
//   const Quat& r = rotations[(Game::frame + shift) % frames];
#include "platform/scene/Component.h"

namespace hatch {

class World;

class Game : public Component {
  HATCH_COMPONENT(Game, Component)

 public:
  static constexpr int frameRate = 60;
  // Game time × 60, rounded half to even in single precision; recomputed every frame.
  static inline int frame = 0;

  // The scene's Game, found on first use and again whenever the cached one is gone.
  static Game* active();

  Ref<World> world;  // the world being played, or none

  void Awake() override;
  void Update() override;
};

}  // namespace hatch
