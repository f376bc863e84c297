#pragma once
// Names of other assets held in string fields: a MeshRenderer's mesh, an Image's sprite, an
// AudioSource's clip, a template to spawn, a text file to read. Each field registered with
// an AssetName (TypeInfo.h) is looked up, in every component, so that a name that leads
// nowhere stops the game at start instead of drawing, playing or spawning nothing.
//
//   AssetErrors errors;
//   CheckAssetNames("creatures/newt.json", *root, library, errors);
#include <string>

#include "platform/assets/AssetError.h"
#include "platform/assets/AssetFiles.h"
#include "platform/assets/TemplateLibrary.h"

namespace hatch {

// Appends an error (file, object path, field) for every name below `root` that is unknown.
void CheckAssetNames(const std::string& file, const GameObject& root, TemplateLibrary& templates,
                     AssetErrors& errors);

// The same for every template of `list` that loaded and for every root of `scene`.
AssetErrors CheckAllAssetNames(const AssetFiles& list, TemplateLibrary& templates,
                               const Scene& scene);

}  // namespace hatch
