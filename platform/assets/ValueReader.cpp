/*
 * Checks one JSON value against a field's type and writes it through an untyped address. Read
 * picks the case by the type's kind; the helpers for numbers, enums and colours parse into locals,
 * so a rejected value leaves its field untouched. Failures go through Reject, which reports them
 * under the field's name and makes the caller return false. References are not looked up here but
 * queued with their address, to be set later by whoever owns the list. Arrays call Read again for
 * each element.
 */
#include "platform/assets/ValueReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/assets/AssetError.h"
#include "platform/math/Angles.h"

namespace hatch {
namespace {

std::string Got(const JsonValue& json) {
  return std::string(", got ") + DescribeKind(json.kind());
}

std::string NamesOf(const EnumInfo& info) {
  std::string names;
  for (const auto& [name, value] : info.values) names += (names.empty() ? "" : ", ") + name;
  return names;
}

// Returns -1 for a character that is not a hex digit, which callers test for as a negative value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts 2 and 2.0 but not 2.5. The range is compared as doubles before any cast, so 2147483648
// is refused instead of overflowing; NaN fails the first comparison.
bool IsWholeNumber(double n) {
  return n == std::floor(n) && n >= std::numeric_limits<std::int32_t>::min() &&
         n <= std::numeric_limits<std::int32_t>::max();
}

// The copy goes through untyped pointers, so T must be exactly the C++ type that `type` describes;
// nothing checks it here.
template <class T>
void Store(const ValueType& type, void* address, const T& value) {
  type.copy(address, &value);
}

}  // namespace

// `out` needs room for `count` floats and may be partly filled on failure, so callers pass a local
// array and store it only on success.
bool ValueReader::ReadNumbers(const JsonValue& json, float* out, std::size_t count,
                              const std::string& field, const char* kind) {
  // `kind` brings its own leading space: " whole" gives "expected an array of 2 whole numbers".
  const std::string wanted = "expected an array of " + std::to_string(count) + kind + " numbers";
  if (!json.is(JsonValue::Kind::Array) || json.items().size() != count)
    return Reject(field, wanted + (json.is(JsonValue::Kind::Array)
                                       ? ", got " + std::to_string(json.items().size()) + " values"
                                       : Got(json)));
  for (std::size_t i = 0; i < count; ++i) {
    const JsonValue& item = json.items()[i];
    if (!item.is(JsonValue::Kind::Number)) return Reject(field, wanted + Got(item) + " in it");
    out[i] = static_cast<float>(item.number());
    // A valid double can be too large for a float: 1e39 becomes infinite and is refused here.
    if (!std::isfinite(out[i])) return Reject(field, "number out of range");
  }
  return true;
}

bool ValueReader::ReadWholeNumbers(const JsonValue& json, std::int32_t* out, std::size_t count,
                                   const std::string& field) {
  // Room for four, so `count` must not be larger.
  float numbers[4];
  // Used only to check the length and the kinds. The values are taken again from the doubles
  // below, because a float cannot hold every 32-bit integer: 16777217 would become 16777216.
  if (!ReadNumbers(json, numbers, count, field, " whole")) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const double n = json.items()[i].number();
    if (!IsWholeNumber(n))
      return Reject(field, "expected an array of " + std::to_string(count) +
                               " whole numbers (32 bits), like [5, 5]");
    out[i] = static_cast<std::int32_t>(n);
  }
  return true;
}

// An enum takes exactly one name. Flags take one name or a list of names whose values are
// combined. Nothing is written until all names are known to be good.
bool ValueReader::ReadEnum(const JsonValue& json, const ValueType& type, void* address,
                           const std::string& field) {
  const EnumInfo& info = *type.enumInfo();
  auto lookup = [&](const JsonValue& name, std::int32_t& value) {
    if (!name.is(JsonValue::Kind::String))
      return Reject(field, "expected a value name of " + info.name + Got(name));
    const auto found = info.Find(name.string());
    if (!found)
      return Reject(field, Quoted(name.string()) + " is not a value of " + info.name + " (one of " +
                               NamesOf(info) + ")");
    value = *found;
    return true;
  };
  std::int32_t value = 0;
  // For a plain enum the lookup itself rejects anything but a string, including a list.
  if (type.kind == ValueKind::Enum || json.is(JsonValue::Kind::String)) {
    if (!lookup(json, value)) return false;
  } else if (json.is(JsonValue::Kind::Array)) {
    // Names with the values 1 and 4 give 5, a repeated name changes nothing, and an empty list
    // gives 0.
    for (const JsonValue& name : json.items()) {
      std::int32_t bit = 0;
      if (!lookup(name, bit)) return false;
      value |= bit;
    }
  } else {
    return Reject(field, "expected a list of " + info.name + " names" + Got(json));
  }
  // The concrete enum type is unknown here, so the type's own setter converts the integer instead
  // of Store.
  type.setInt(address, value);
  return true;
}

bool ValueReader::ReadColor(const JsonValue& json, const ValueType& type, void* address,
                            const std::string& field) {
  Color c;
  if (json.is(JsonValue::Kind::String)) {
    const std::string& s = json.string();
    const std::string wrong = Quoted(s) + " is not a colour like #7CC84A or #7CC84AFF";
    // Seven characters are # and three pairs of digits, nine add a pair for alpha. The odd length
    // also keeps the pair lookup below inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Reject(field, wrong);
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and leave alpha at 1. In #7CC84A the first pair, 7C, is
    // 124, so red becomes 124 / 255, about 0.486.
    for (std::size_t i = 0; 1 + 2 * i < s.size(); ++i) {
      const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
      if (hi < 0 || lo < 0) return Reject(field, wrong);
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    c = {channels[0], channels[1], channels[2], channels[3]};
  } else {
    float v[4] = {1, 1, 1, 1};
    // Only an array of exactly three counts as colour without alpha; anything else is checked as
    // four, so the error asks for four numbers. The values are stored as given, not clamped to
    // 0..1.
    const std::size_t n = json.is(JsonValue::Kind::Array) && json.items().size() == 3 ? 3 : 4;
    if (!ReadNumbers(json, v, n, field)) return false;
    c = {v[0], v[1], v[2], v[3]};
  }
  Store(type, address, c);
  return true;
}

// Returns true when the value was stored or, for a reference, queued. A queued reference may still
// fail when it is resolved.
bool ValueReader::Read(const JsonValue& json, const ValueType& type, void* address,
                       const std::string& field) {
  using K = JsonValue::Kind;
  switch (type.kind) {
    case ValueKind::Bool:
      if (!json.is(K::Bool)) return Reject(field, "expected true or false" + Got(json));
      Store(type, address, json.boolean());
      return true;
    case ValueKind::Int: {
      const double n = json.number();
      if (!json.is(K::Number)) return Reject(field, "expected a whole number" + Got(json));
      if (!IsWholeNumber(n)) return Reject(field, "expected a whole number (32 bits)");
      Store(type, address, static_cast<std::int32_t>(n));
      return true;
    }
    case ValueKind::Float: {
      if (!json.is(K::Number)) return Reject(field, "expected a number" + Got(json));
      const float f = static_cast<float>(json.number());
      if (!std::isfinite(f)) return Reject(field, "number out of range");
      Store(type, address, f);
      return true;
    }
    case ValueKind::String:
      if (!json.is(K::String)) return Reject(field, "expected a string" + Got(json));
      Store(type, address, json.string());
      return true;
    case ValueKind::Vec2: {
      float v[2];
      if (!ReadNumbers(json, v, 2, field)) return false;
      Store(type, address, Vec2(v[0], v[1]));
      return true;
    }
    case ValueKind::Vec3: {
      float v[3];
      if (!ReadNumbers(json, v, 3, field)) return false;
      Store(type, address, Vec3(v[0], v[1], v[2]));
      return true;
    }
    case ValueKind::Vec4: {
      float v[4];
      if (!ReadNumbers(json, v, 4, field)) return false;
      Store(type, address, Vec4(v[0], v[1], v[2], v[3]));
      return true;
    }
    case ValueKind::IVec2: {
      std::int32_t v[2];
      if (!ReadWholeNumbers(json, v, 2, field)) return false;
      Store(type, address, IVec2(v[0], v[1]));
      return true;
    }
    case ValueKind::IVec3: {
      std::int32_t v[3];
      if (!ReadWholeNumbers(json, v, 3, field)) return false;
      Store(type, address, IVec3(v[0], v[1], v[2]));
      return true;
    }
    case ValueKind::Quat: {
      // Three numbers are Euler degrees, the easy way to author; four are x, y, z, w.
      float v[4];
      const bool euler = json.is(K::Array) && json.items().size() == 3;
      if (!ReadNumbers(json, v, euler ? 3 : 4, field)) return false;
      // The Quat constructor takes w first while the file lists it last, hence v[3] in front.
      Quat q = euler ? Euler(v[0], v[1], v[2]) : Quat(v[3], v[0], v[1], v[2]);
      if (!euler) {
        // Authored components need not have unit length: 0, 0, 0, 2 is stored as 0, 0, 0, 1. A
        // length near zero has no direction to keep, and the negated comparison refuses NaN too.
        const float length = glm::length(q);
        if (!(length > 1e-6f)) return Reject(field, "a rotation of length 0");
        q /= length;
      }
      Store(type, address, q);
      return true;
    }
    case ValueKind::Color:
      return ReadColor(json, type, address, field);
    case ValueKind::Enum:
    case ValueKind::Flags:
      return ReadEnum(json, type, address, field);
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef: {
      // Null clears the field at once; there is nothing to resolve later.
      if (json.is(K::Null)) {
        type.setRef(address, nullptr);
        return true;
      }
      if (!json.is(K::String))
        return Reject(field,
                      "expected a reference like \"#Head\" or \"@creatures/newt\"" + Got(json));
      std::string error;
      auto ref = ParseAssetRef(json.string(), error);
      if (!ref) return Reject(field, Quoted(json.string()) + ": " + error);
      // Keeps the address of the field and of its type, so both must stay valid until the
      // reference is resolved. Until then the field keeps its old value.
      refs_.push_back({address, &type, std::move(*ref), field});
      return true;
    }
    case ValueKind::Array: {
      if (!json.is(K::Array)) return Reject(field, "expected an array" + Got(json));
      const auto& items = json.items();
      // Sized once, so the element addresses queued for references stay valid.
      type.resize(address, items.size());
      bool ok = true;
      // Goes on after a bad element, so each one is reported under its own index, as in "[2]". The
      // array keeps its new size even when false is returned.
      for (std::size_t i = 0; i < items.size(); ++i)
        ok &= Read(items[i], *type.element, type.at(address, i),
                   field + "[" + std::to_string(i) + "]");
      return ok;
    }
  }
  // Reached only by kinds without a case above, since each case returns.
  return Reject(field, "this kind of field cannot be authored");
}

}  // namespace hatch
