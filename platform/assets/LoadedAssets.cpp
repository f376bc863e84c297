/*
 * Loads a runtime's assets on construction: both public constructors end in Load, which lists the
 * files, sorts them by use, loads them and looks up the names they hold. Nothing is thrown for bad
 * assets here; what went wrong gathers in errors_.
 */
#include "platform/assets/LoadedAssets.h"

#include "platform/assets/AssetNameCheck.h"
#include "platform/device/AssetIndex.h"

namespace hatch {

LoadedAssets::LoadedAssets(Runtime& runtime, const TextAssets& files)
    : library_(files, runtime.templates()) {
  Load(runtime, files);
}

LoadedAssets::LoadedAssets(Runtime& runtime, const std::filesystem::path& dir)
    : LoadedAssets(runtime, std::make_unique<FileTextAssets>(dir)) {}

// The library reads through *folder_, so folder_ is declared before library_: it is set first and
// destroyed last. The parameter is already moved from when library_ is built.
LoadedAssets::LoadedAssets(Runtime& runtime, std::unique_ptr<FileTextAssets> folder)
    : folder_(std::move(folder)), library_(*folder_, runtime.templates()) {
  Load(runtime, *folder_);
}

void LoadedAssets::Load(Runtime& runtime, const TextAssets& files) {
  const std::optional<std::vector<std::string>> paths = files.List();
  // No list at all is an error of its own; an empty list is not, and goes on to the loading below.
  if (!paths) {
    errors_.push_back({.file = kAssetIndexFile,
                       .path = "",
                       .field = "",
                       .message = "missing: packed assets are listed by it; package the "
                                  "index.txt the build writes (platform/assets/CMakeLists.txt) "
                                  "at the assets' root"});
    return;
  }
  const AssetFiles list = SortAssetFiles(*paths);
  errors_ = LoadGameAssets(list, library_, runtime.scene());
  // The names the check looks up stop the game too: it never plays data the check rejects.
  const AssetErrors names = CheckAllAssetNames(list, library_, runtime.scene());
  // Added even when loading failed, so wrong names show up together with the other errors.
  errors_.insert(errors_.end(), names.begin(), names.end());
}

}  // namespace hatch
