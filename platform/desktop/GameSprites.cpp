/*
 * Copies the sprite names out of the game's atlas on the first call and returns that same list
 * from then on.
 */
#include "platform/host/GameSprites.h"

#include "platform/desktop/SpriteAtlas.h"

namespace hatch {

const std::vector<std::string>& GameSpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const SpriteAtlas::Sprite& s : SpriteAtlas::Game().sprites()) list.push_back(s.name);
    return list;
  }();
  return names;
}

}  // namespace hatch
