#include "platform/assets/LoadedAssets.h"

#include "platform/assets/AssetNameCheck.h"

namespace hatch {

LoadedAssets::LoadedAssets(Runtime& runtime, const std::filesystem::path& dir)
    : files_(dir), library_(files_, runtime.templates()) {
  const AssetFiles list = ListAssetFiles(dir);
  errors_ = LoadGameAssets(list, library_, runtime.scene());
  // The names the check looks up stop the game too: it never plays data the check rejects.
  const AssetErrors names = CheckAllAssetNames(list, library_, runtime.scene());
  errors_.insert(errors_.end(), names.begin(), names.end());
}

}  // namespace hatch
