#pragma once
// Authored data as a plain tree of values. The parser (and its slow-to-compile library)
// stays in Json.cpp; everything else reads this tree.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hatch {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;
  explicit JsonValue(Kind kind) : kind_(kind) {}
  explicit JsonValue(bool b) : kind_(Kind::Bool), bool_(b) {}
  explicit JsonValue(double n) : kind_(Kind::Number), number_(n) {}
  explicit JsonValue(std::string s) : kind_(Kind::String), string_(std::move(s)) {}

  Kind kind() const { return kind_; }
  bool is(Kind k) const { return kind_ == k; }
  bool boolean() const { return bool_; }
  double number() const { return number_; }
  const std::string& string() const { return string_; }
  const std::vector<JsonValue>& items() const { return items_; }
  std::vector<JsonValue>& items() { return items_; }
  const std::vector<Member>& members() const { return members_; }
  std::vector<Member>& members() { return members_; }
  // The member of that key in an object; null when absent or not an object.
  const JsonValue* Find(std::string_view key) const;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<Member> members_;
};

// "a number", "an array" … for error messages.
const char* DescribeKind(JsonValue::Kind kind);

// Parses JSON that may hold // and /* */ comments. Keys must be unique within an object and
// nesting at most kMaxJsonDepth deep. On failure returns nullopt and sets `error`
// ("parse error at line 3, column 7: …").
inline constexpr int kMaxJsonDepth = 64;
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);

}  // namespace hatch
