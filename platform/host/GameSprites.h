#pragma once
// The names of the sprites the backend's atlas draws ("coin", "gem", ...), for the asset
// check, which stays shared while the atlas belongs to the renderer. Defined by the backend
// folder the build links (platform/desktop/GameSprites.cpp).
//
//   const auto& names = GameSpriteNames();
//   bool known = std::find(names.begin(), names.end(), "coin") != names.end();
#include <string>
#include <vector>

namespace hatch {

const std::vector<std::string>& GameSpriteNames();

}  // namespace hatch
