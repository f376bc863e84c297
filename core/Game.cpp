#include "core/Game.h"

#include "platform/math/Numbers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Game, [](auto& f) { f("world", &Game::world); })

Game* Game::active() {
  static Ref<Game> cached;
  if (!cached) cached = FindObjectOfType<Game>(true);
  return cached.get();
}

void Game::Awake() {
  Time::SetTargetFrameRate(frameRate);
  frame = RoundHalfEven(Time::time() * static_cast<float>(frameRate));
}

void Game::Update() {
  frame = RoundHalfEven(Time::time() * static_cast<float>(frameRate));
}

}  // namespace hatch
