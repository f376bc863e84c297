#include "platform/assets/AssetFiles.h"

#include <algorithm>

namespace hatch {

AssetFiles ListAssetFiles(const std::filesystem::path& assetsDir) {
  namespace fs = std::filesystem;
  AssetFiles files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const std::string relative = it->path().lexically_relative(assetsDir).generic_string();
    if (relative == kSceneFile || relative == kSettingsFile) continue;
    const std::string name = relative.substr(0, relative.size() - 5);
    const bool isModel = name.starts_with(std::string(kModelsFolder) + "/");
    (isModel ? files.models : files.templates).push_back(name);
  }
  std::sort(files.templates.begin(), files.templates.end());
  std::sort(files.models.begin(), files.models.end());
  return files;
}

}  // namespace hatch
