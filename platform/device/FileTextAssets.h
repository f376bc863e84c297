#pragma once
#include <filesystem>

#include "platform/device/TextAssets.h"

namespace hatch {

// Real: files under a folder; `--assets DIR` overrides the shipped <repo>/assets.
class FileTextAssets final : public TextAssets {
 public:
  FileTextAssets();  // DefaultAssetsDirectory()
  explicit FileTextAssets(std::filesystem::path root) : root_(std::move(root)) {}
  static std::filesystem::path DefaultAssetsDirectory();

  std::optional<std::string> Read(std::string_view relativePath) const override;
  // Walks the folder; a missing one holds no files.
  std::optional<std::vector<std::string>> List() const override;
  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

 private:
  std::filesystem::path root_;
};

}  // namespace hatch
