#pragma once
// What an assets folder holds: templates ("creatures/newt" for creatures/newt.json), models
// (models/*.json, baked into meshes), the scene (scene.json) and the SDKs' settings
// (settings.json).
#include <filesystem>
#include <string>
#include <vector>

namespace hatch {

inline constexpr const char* kSceneFile = "scene.json";
// The SDKs' configuration (AdSettings), no template.
inline constexpr const char* kSettingsFile = "settings.json";
inline constexpr const char* kModelsFolder = "models";

struct AssetFiles {
  std::vector<std::string> templates;  // names without ".json", sorted
  std::vector<std::string> models;     // mesh names, "models/eye", sorted
};

// The assets among `paths`, every file of the folder by relative path (TextAssets::List).
AssetFiles SortAssetFiles(const std::vector<std::string>& paths);
// The assets of a folder on disk.
AssetFiles ListAssetFiles(const std::filesystem::path& assetsDir);

}  // namespace hatch
