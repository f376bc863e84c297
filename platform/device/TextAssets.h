#pragma once
// Text files authored in assets/ (the translation table, settings): read by relative path.
// Real: FileTextAssets; test double: MemoryTextAssets.
#include <optional>
#include <string>
#include <string_view>

namespace hatch {

class TextAssets {
 public:
  virtual ~TextAssets() = default;
  // The bytes of `relativePath` ("l10n/translation.csv"), or nullopt when it is missing or
  // would leave the assets folder.
  virtual std::optional<std::string> Read(std::string_view relativePath) const = 0;
};

}  // namespace hatch
