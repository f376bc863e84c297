#include "platform/assets/LoadedAssets.h"

namespace hatch {

LoadedAssets::LoadedAssets(Runtime& runtime, const std::filesystem::path& dir)
    : files_(dir),
      library_(files_, runtime.templates()),
      errors_(LoadGameAssets(ListAssetFiles(dir), library_, runtime.scene())) {}

}  // namespace hatch
