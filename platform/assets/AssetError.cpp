#include "platform/assets/AssetError.h"

namespace hatch {

std::string AssetError::ToString() const {
  std::string text = file;
  if (!path.empty()) text += ": " + path;
  if (!field.empty()) text += ": " + field;
  return text + ": " + message;
}

void PrintErrors(const AssetErrors& errors, std::ostream& out) {
  for (const AssetError& e : errors) out << e.ToString() << '\n';
}

}  // namespace hatch
