#pragma once
#include "platform/assets/AssetError.h"
#include "platform/assets/TemplateLibrary.h"

namespace hatch {

// Builds the game scene from scene.json ({"objects": [...]}) of the library's files:
// each entry becomes a root of `scene`; "#Game/Screens" names an object from the roots
// down. Everything is read and checked aside first: on any error `scene` is left as it was
// and the errors are returned.
AssetErrors LoadScene(TemplateLibrary& templates, Scene& scene);
// Reads and checks scene.json the same way without building anything.
AssetErrors CheckScene(TemplateLibrary& templates);

}  // namespace hatch
