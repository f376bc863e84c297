#pragma once
// Enumerations whose values have names, for authored data and the inspector. One list
// declares the enum class (underlying type std::int32_t, as it is stored) and its names:
//
//   namespace hatch {
//   HATCH_ENUM_CLASS(Team, Player, Enemy)                 // Player = 0, Enemy = 1
//   HATCH_ENUM_CLASS(EffectType, None = 0, Branch, Bark)  // explicit values where given
//   HATCH_FLAGS_CLASS(ItemType, None = 0, Food = 1 << 0, Big = 1 << 1, FoodOrBig = Food | Big)
//   }
//   EnumNames<Team>().NameOf(1) == "Enemy";  (ItemType::Food | ItemType::Big) reads as a flags
//   value.
//
// Values follow C++'s rules: an enumerator without one takes the previous value plus one;
// an explicit value may use the enumerators before it. Use it inside the enum's namespace.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hatch {

// Names of an enumeration's values; for flags, each name is one bit (or a combination).
struct EnumInfo {
  std::string name;
  bool isFlags = false;
  std::vector<std::pair<std::string, std::int32_t>> values;

  std::optional<std::int32_t> Find(std::string_view valueName) const;
  std::string_view NameOf(std::int32_t value) const;
};

namespace enum_detail {

// Stands in for one enumerator while the macro's list is replayed as a declaration list
// (`Slot None = 0, Branch, Bark;`), recording the value C++ gives it.
class Slot {
 public:
  Slot();                                          // the previous value plus one, 0 first
  Slot(std::int32_t value);                        // NOLINT: `Slot Big = 1 << 1` must convert
  Slot(const Slot& other) : Slot(other.value_) {}  // `Default = Player`
  Slot& operator=(const Slot&) = delete;
  operator std::int32_t() const { return value_; }

 private:
  std::int32_t value_;
};

// Names cut from the macro's text ("None = 0, Branch"), values from replaying `declare`.
EnumInfo MakeEnumInfo(const char* name, bool isFlags, const char* list, void (*declare)());

}  // namespace enum_detail

// The names of E: from HATCH_ENUM_CLASS / HATCH_FLAGS_CLASS, found next to the enum.
template <class E>
const EnumInfo& EnumNames() {
  return HatchEnumInfo(E{});
}

#define HATCH_ENUM_DETAIL(Name, IsFlags, ...)                                 \
  enum class Name : std::int32_t { __VA_ARGS__ };                             \
  inline const ::hatch::EnumInfo& HatchEnumInfo(Name) {                       \
    static const ::hatch::EnumInfo info = ::hatch::enum_detail::MakeEnumInfo( \
        #Name, IsFlags, #__VA_ARGS__,                                         \
        [] { [[maybe_unused]] ::hatch::enum_detail::Slot __VA_ARGS__; });     \
    return info;                                                              \
  }

#define HATCH_ENUM_CLASS(Name, ...) HATCH_ENUM_DETAIL(Name, false, __VA_ARGS__)

// Flags also combine and test with | & ^ ~: `if ((type & ItemType::Food) != ItemType::None)`.
#define HATCH_FLAGS_CLASS(Name, ...)                                                       \
  HATCH_ENUM_DETAIL(Name, true, __VA_ARGS__)                                               \
  constexpr Name operator|(Name a, Name b) {                                               \
    return static_cast<Name>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b)); \
  }                                                                                        \
  constexpr Name operator&(Name a, Name b) {                                               \
    return static_cast<Name>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)); \
  }                                                                                        \
  constexpr Name operator^(Name a, Name b) {                                               \
    return static_cast<Name>(static_cast<std::int32_t>(a) ^ static_cast<std::int32_t>(b)); \
  }                                                                                        \
  constexpr Name operator~(Name a) {                                                       \
    return static_cast<Name>(~static_cast<std::int32_t>(a));                               \
  }                                                                                        \
  constexpr Name& operator|=(Name& a, Name b) {                                            \
    return a = a | b;                                                                      \
  }                                                                                        \
  constexpr Name& operator&=(Name& a, Name b) {                                            \
    return a = a & b;                                                                      \
  }

// For an enum declared elsewhere, at global scope after it:
//   HATCH_ENUM(hatch::Team, false, {"Player", 0}, {"Enemy", 1})
#define HATCH_ENUM(EnumType, IsFlags, ...)                                  \
  template <>                                                               \
  inline const ::hatch::EnumInfo& ::hatch::EnumNames<EnumType>() {          \
    static const ::hatch::EnumInfo info{#EnumType, IsFlags, {__VA_ARGS__}}; \
    return info;                                                            \
  }

}  // namespace hatch
