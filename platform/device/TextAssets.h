#pragma once
// The files authored in assets/ (templates, the scene, the translation table, settings): read
// and listed by relative path. Real: FileTextAssets (a folder); the phone's backend reads its
// packed assets, which cannot be walked, and lists them from the index the build writes
// (AssetIndex.h, docs/android.md). Test double: MemoryTextAssets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hatch {

class TextAssets {
 public:
  virtual ~TextAssets() = default;
  // The bytes of `relativePath` ("l10n/translation.csv"), or nullopt when it is missing or
  // would leave the assets folder.
  virtual std::optional<std::string> Read(std::string_view relativePath) const = 0;
  // Every file there is, relative ("creatures/newt.json", '/' between folders), sorted; nullopt
  // when they cannot be listed (packed assets without their index).
  virtual std::optional<std::vector<std::string>> List() const = 0;
};

}  // namespace hatch
