#include "app/playground/ShowPlayground.h"

#include "core/Game.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/World.h"

namespace hatch {

bool ShowPlayground(TemplateLibrary* library) {
  Game* game = Game::active();
  if (!library) library = TemplateLibrary::Current();
  const GameObject* playground = library ? library->Load("playground/playground").root : nullptr;
  World* world = playground ? playground->GetComponent<World>() : nullptr;
  if (!game || !world) {
    Log::Error("the playground needs the scene's Game and a playground/playground world");
    return false;
  }
  // Before the Game's first frame, so it loads the playground as it would load a world.
  game->worldTemplates = {world};
  return true;
}

}  // namespace hatch
