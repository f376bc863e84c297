#pragma once
// The list of the assets' files, kept as a file among them: packed assets (the phone's APK)
// can be read by path but not walked, so the build writes "index.txt", every file's relative
// path on a line of its own (platform/assets/CMakeLists.txt), and it ships with the files.
// A reader of packed assets lists them with it:
//
//   std::optional<std::vector<std::string>> List() const override { return ReadAssetIndex(*this); }
#include <optional>
#include <string>
#include <vector>

#include "platform/device/TextAssets.h"

namespace hatch {

inline constexpr const char* kAssetIndexFile = "index.txt";

// The paths the index through `reader` names, sorted, blank lines skipped; nullopt when there
// is no index.
std::optional<std::vector<std::string>> ReadAssetIndex(const TextAssets& reader);

}  // namespace hatch
