/*
 * Keeps a registry of component types by name, answers questions about their inheritance chains,
 * and turns an enumerator list into name and value pairs. Type queries walk the base pointers;
 * listing all types gives name order because the registry is a sorted map. Enum parsing has two
 * passes that meet by position: replayed slots record the values, then the list text supplies the
 * names.
 */
#include "platform/scene/TypeInfo.h"

#include <map>

#include "platform/scene/Component.h"

namespace hatch {
namespace {

std::map<std::string, const ComponentType*, std::less<>>& registry() {
  // Built on first use, so registrations run by other files' static initialisers find the map
  // ready whatever their order.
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

namespace enum_detail {
namespace {
// The values recorded by the slots of the list being replayed.
thread_local std::vector<std::int32_t>* recording = nullptr;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
}  // namespace

// Without an explicit value a slot continues from the last one recorded: A, B = 5, C gives 0, 5,
// 6.
Slot::Slot() : value_(recording->empty() ? 0 : recording->back() + 1) {
  recording->push_back(value_);
}

Slot::Slot(std::int32_t value) : value_(value) {
  recording->push_back(value_);
}

EnumInfo MakeEnumInfo(const char* name, bool isFlags, const char* list, void (*declare)()) {
  std::vector<std::int32_t> values;
  recording = &values;
  declare();
  recording = nullptr;
  EnumInfo info{name, isFlags, {}};
  // Enumerators are split at the commas outside parentheses; a name ends at its '='.
  std::string_view rest = list;
  int depth = 0;
  std::size_t start = 0;
  // Running to i == size() closes the last entry, which has no comma after it. Empty entries are
  // skipped, so a trailing comma adds no name.
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i < rest.size() && rest[i] == '(') ++depth;
    if (i < rest.size() && rest[i] == ')') --depth;
    if (i < rest.size() && (rest[i] != ',' || depth > 0)) continue;
    const std::string_view entry = rest.substr(start, i - start);
    const std::string_view entryName = Trim(entry.substr(0, entry.find('=')));
    if (!entryName.empty())
      info.values.emplace_back(std::string(entryName), values.at(info.values.size()));
    start = i + 1;
  }
  return info;
}
}  // namespace enum_detail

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
  // The search starts at this type, so its field hides a base field of the same name.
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

void ComponentType::Register(const ComponentType& type) {
  // Only the address is kept, so the type must outlive its use through the registry; a later type
  // of the same name replaces the earlier.
  registry()[type.name] = &type;
}

}  // namespace hatch
