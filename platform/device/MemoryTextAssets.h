/*
 * Keeps texts in an ordered map, so List comes out sorted without a sort, and setting a path again
 * replaces its text.
 */
#pragma once
#include <map>

#include "platform/device/TextAssets.h"

namespace hatch {

// Test double: texts held in memory by path.
class MemoryTextAssets final : public TextAssets {
 public:
  std::optional<std::string> Read(std::string_view relativePath) const override {
    // The path is matched exactly, with no folding of dots.
    auto it = files_.find(relativePath);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::vector<std::string>> List() const override {
    std::vector<std::string> paths;
    for (const auto& [path, text] : files_) paths.push_back(path);
    return paths;
  }
  void Set(std::string_view relativePath, std::string_view text) {
    files_[std::string(relativePath)] = std::string(text);
  }

 private:
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace hatch
