#pragma once
// The playground developer view (`hatchling --playground`): the game's scene with the
// playground ("playground/playground") as its only world, in place of the shipped worlds.
namespace hatch {

class TemplateLibrary;

// False (logged) when the scene has no Game or the template is missing from `library` (by
// default the current one).
bool ShowPlayground(TemplateLibrary* library = nullptr);

}  // namespace hatch
