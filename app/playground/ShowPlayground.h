#pragma once
// The playground developer view (`hatchling --playground`): the game's scene with the
// playground ("playground/playground") as its only world, in place of the shipped worlds.
namespace hatch {

// False (logged) when the scene has no Game or the template is missing.
bool ShowPlayground();

}  // namespace hatch
