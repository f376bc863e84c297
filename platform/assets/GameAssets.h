#pragma once
// Everything authored, loaded at start: models, then every template, then the scene.
// LoadedAssets (LoadedAssets.h) wraps this with the files and the library it needs.
#include "platform/assets/AssetError.h"
#include "platform/assets/AssetFiles.h"
#include "platform/assets/TemplateLibrary.h"

namespace hatch {

// Reads through the library's files. The scene is only built when nothing before it failed;
// otherwise it is just checked, so that every error is reported at once.
AssetErrors LoadGameAssets(const AssetFiles& list, TemplateLibrary& templates, Scene& scene);

}  // namespace hatch
