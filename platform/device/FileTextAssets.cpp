/*
 * Serves files under a root folder by relative path. Read gives nullopt for a path that leaves the
 * root, names no regular file or fails to read; List gives paths in the form Read accepts.
 */
#include "platform/device/FileTextAssets.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#ifndef HATCH_DEFAULT_ASSETS_DIR
#define HATCH_DEFAULT_ASSETS_DIR "assets"
#endif

namespace hatch {

FileTextAssets::FileTextAssets() : root_(DefaultAssetsDirectory()) {}

std::filesystem::path FileTextAssets::DefaultAssetsDirectory() {
  return HATCH_DEFAULT_ASSETS_DIR;
}

std::optional<std::string> FileTextAssets::Read(std::string_view relativePath) const {
  const std::filesystem::path relative = std::filesystem::path(relativePath).lexically_normal();
  // Inner dots are already folded, so "a/../b" reads as "b", while "a/../../b" becomes "../b" and
  // is refused here.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  // A folder opens like a file but throws on the first read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(root_ / relative, ec)) return std::nullopt;
  std::ifstream in(root_ / relative, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::optional<std::vector<std::string>> FileTextAssets::List() const {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code overloads report instead of throwing; a failed open or step ends the walk with
  // the files found so far.
  for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec))
      files.push_back(it->path().lexically_relative(root_).generic_string());
  // Directory order is unspecified, so sort for a repeatable list.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace hatch
