#pragma once
// One stored entry: its kind and value. Shared by the store implementations.
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store/PrefStore.h"

namespace hatch {

// Alternatives in PrefKind order: int, float, string.
using PrefValue = std::variant<int, float, std::string>;

inline PrefKind KindOf(const PrefValue& v) {
  return static_cast<PrefKind>(v.index());
}

struct PrefKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Keyed by string, looked up by string_view without allocating.
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace hatch
