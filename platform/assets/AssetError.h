#pragma once
#include <ostream>
#include <string>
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

}  // namespace hatch
