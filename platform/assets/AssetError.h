#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace hatch {

// One problem in authored data: the file, the object path inside it ("Newt/Head/Jaw"),
// the field ("MeshRenderer.color", "position") and what is wrong. Path and field are
// empty when the problem concerns the whole file.
struct AssetError {
  std::string file;
  std::string path;
  std::string field;
  std::string message;

  // "creatures/newt.json: Newt/Head: MeshRenderer.color: expected …"
  std::string ToString() const;
};

using AssetErrors = std::vector<AssetError>;

void PrintErrors(const AssetErrors& errors, std::ostream& out);

// Authored text as an error shows it: cut to `limit` bytes (whole UTF-8 characters) with "…".
inline constexpr std::size_t kShownChars = 80;
std::string Shown(std::string_view text, std::size_t limit = kShownChars);
// The same in quotes: "\"Wing\"".
std::string Quoted(std::string_view text);

}  // namespace hatch
