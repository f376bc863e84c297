#pragma once
// References as authored in a field: "#Head/Jaw" (an object of the same file),
// "#Model:MeshRenderer" (a component on it), "@creatures/organs/leg_basic" (another
// template's root), "@ui/panel#Frame/Title:Label" (something inside another template).
#include <optional>
#include <string>
#include <string_view>

namespace hatch {

struct AssetRef {
  std::string templateName;   // empty: the same file
  std::string path;           // names below the root, "Head/Jaw"; empty: the root itself
  std::string componentType;  // empty: the object, or the field's own component type

  std::string ToString() const;
};

std::optional<AssetRef> ParseAssetRef(std::string_view text, std::string& error);

// A template name is a relative path of plain names without ".json": "creatures/newt".
bool IsValidTemplateName(std::string_view name);

}  // namespace hatch
