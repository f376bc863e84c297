/*
 * Splits the JSON files of an assets folder into templates and models by their path, leaving out
 * the scene, the settings and other file types.
 */
#include "platform/assets/AssetFiles.h"

#include <algorithm>

#include "platform/device/FileTextAssets.h"

namespace hatch {

AssetFiles SortAssetFiles(const std::vector<std::string>& paths) {
  AssetFiles files;
  for (const std::string& path : paths) {
    if (!path.ends_with(".json") || path == kSceneFile || path == kSettingsFile) continue;
    const std::string name = path.substr(0, path.size() - 5);
    // The slash matters: "models/eye" is a model, "models2/eye" a template.
    const bool isModel = name.starts_with(std::string(kModelsFolder) + "/");
    (isModel ? files.models : files.templates).push_back(name);
  }
  std::sort(files.templates.begin(), files.templates.end());
  std::sort(files.models.begin(), files.models.end());
  return files;
}

AssetFiles ListAssetFiles(const std::filesystem::path& assetsDir) {
  return SortAssetFiles(*FileTextAssets(assetsDir).List());
}

}  // namespace hatch
