/*
 * Converts between the text of a reference and its three parts. Parsing peels the text from the
 * outside in: the leading mark, the component type after the last ':', the template name before
 * the first '#', and what is left is the object path. Template names and object paths share one
 * check, and the first part that fails sets the error and ends the parse.
 */
#include "platform/assets/AssetRef.h"

#include "platform/assets/AssetError.h"

namespace hatch {
namespace {

// Non-empty names joined by '/', none of them "." or ".." (nothing may leave the folder).
bool IsPlainPath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    // At the last name end is npos and substr clamps the count, so "Head/Jaw" gives "Head", then
    // "Jaw". A leading, doubled or trailing '/' gives an empty part, which is refused.
    const std::size_t end = path.find('/', start);
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    // '#', ':' and '@' are the marks ParseAssetRef splits at, so a name holding one could not be
    // written and read back.
    if (part.find_first_of("\\#:@") != std::string_view::npos) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

bool IsValidTemplateName(std::string_view name) {
  return IsPlainPath(name);
}

std::string AssetRef::ToString() const {
  // With all three parts empty this gives "#", which parses back to the root of the same file.
  std::string text = templateName.empty() ? "#" + path : "@" + templateName;
  if (!templateName.empty() && !path.empty()) text += "#" + path;
  if (!componentType.empty()) text += ":" + componentType;
  return text;
}

std::optional<AssetRef> ParseAssetRef(std::string_view text, std::string& error) {
  AssetRef ref;
  if (text.empty() || (text[0] != '#' && text[0] != '@')) {
    error = "a reference starts with '#' (this file) or '@' (another template)";
    return std::nullopt;
  }
  std::string_view rest = text.substr(1);
  // Cut before the '#' search, so the type never ends up in the path. An earlier ':' stays in the
  // rest and fails the plain-path check.
  if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    ref.componentType = std::string(rest.substr(colon + 1));
    rest = rest.substr(0, colon);
    if (ref.componentType.empty()) {
      error = "no component type after ':'";
      return std::nullopt;
    }
  }
  if (text[0] == '@') {
    const auto hash = rest.find('#');
    // Without a '#' hash is npos, so the whole rest is the template name and the path stays empty:
    // the template's root.
    ref.templateName = std::string(rest.substr(0, hash));
    rest = hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
    if (!IsValidTemplateName(ref.templateName)) {
      error = Quoted(ref.templateName) + " is not a template name (like creatures/newt)";
      return std::nullopt;
    }
  }
  ref.path = std::string(rest);
  if (!ref.path.empty() && !IsPlainPath(ref.path)) {
    error = Quoted(ref.path) + " is not an object path (like Head/Jaw)";
    return std::nullopt;
  }
  return ref;
}

}  // namespace hatch
