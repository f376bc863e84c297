#pragma once
#include <ostream>
#include <string>

#include "platform/assets/AssetError.h"

namespace hatch {

// The same check without printing: every error found; empty when all is well.
AssetErrors FindAssetErrors(const std::string& assetsDir);

// `hatchling --check-assets`: loads every model, every template and the scene under
// `assetsDir`, instantiates each template once headless, and prints every error found to
// `out` (file, object path, field). Returns 0 when all is well, 1 otherwise.
int CheckAssets(const std::string& assetsDir, std::ostream& out);

}  // namespace hatch
