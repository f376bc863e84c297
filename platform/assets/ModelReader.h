#pragma once
// Models authored as JSON: models/eye.json holds {"parts": [{"mesh": "sphere", "color":
// "#FFFFFF", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": 0.2, "parts": [...]}]}.
#include <string>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/device/TextAssets.h"

namespace hatch {

// Reads each named model ("models/eye"), bakes it and adds it to the MeshLibrary under that
// name. A part may use a primitive or another model; models that fail are not added.
AssetErrors LoadModels(const TextAssets& files, const std::vector<std::string>& names);

}  // namespace hatch
