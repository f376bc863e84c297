#include "platform/assets/AssetError.h"

namespace hatch {

std::string Shown(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // mid-UTF-8
  return std::string(text.substr(0, end)) + "…";
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(Shown(text)).push_back('"');
  return quoted;
}

std::string AssetError::ToString() const {
  // Paths and fields come from authored names; a message quotes at most kShownChars of any
  // value, but a parser's message may hold more.
  std::string text = file;
  if (!path.empty()) text += ": " + Shown(path, 4 * kShownChars);
  if (!field.empty()) text += ": " + Shown(field, 4 * kShownChars);
  return text + ": " + Shown(message, 4 * kShownChars);
}

void PrintErrors(const AssetErrors& errors, std::ostream& out) {
  for (const AssetError& e : errors) out << e.ToString() << '\n';
}

}  // namespace hatch
