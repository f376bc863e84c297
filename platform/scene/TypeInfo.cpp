#include "platform/scene/TypeInfo.h"

#include <map>

#include "platform/scene/Component.h"

namespace hatch {
namespace {

std::map<std::string, const ComponentType*, std::less<>>& registry() {
  static std::map<std::string, const ComponentType*, std::less<>> types;
  return types;
}

}  // namespace

std::optional<std::int32_t> EnumInfo::Find(std::string_view valueName) const {
  for (const auto& [n, v] : values)
    if (n == valueName) return v;
  return std::nullopt;
}

std::string_view EnumInfo::NameOf(std::int32_t value) const {
  for (const auto& [n, v] : values)
    if (v == value) return n;
  return {};
}

bool ComponentType::IsA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
  std::vector<const FieldInfo*> all = base ? base->AllFields() : std::vector<const FieldInfo*>{};
  for (const FieldInfo& f : fields) all.push_back(&f);
  return all;
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const ComponentType* ComponentType::Find(std::string_view typeName) {
  auto& types = registry();
  auto it = types.find(typeName);
  return it == types.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentType::All() {
  std::vector<const ComponentType*> all;
  for (const auto& [name, type] : registry()) all.push_back(type);
  return all;
}

void ComponentType::Register(const ComponentType& type) { registry()[type.name] = &type; }

}  // namespace hatch
