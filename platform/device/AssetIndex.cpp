/*
 * Cuts the index text into one path per line and sorts the result, so the order does not depend on
 * how the index was written.
 */
#include "platform/device/AssetIndex.h"

#include <algorithm>

namespace hatch {

std::optional<std::vector<std::string>> ReadAssetIndex(const TextAssets& reader) {
  const std::optional<std::string> text = reader.Read(kAssetIndexFile);
  if (!text) return std::nullopt;
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    // With CRLF line ends the '\r' would otherwise stay on the path, and the path would name no
    // file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(std::move(line));
    start = end + 1;
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace hatch
