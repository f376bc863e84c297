/*
 * Parses text into a JsonValue tree. The library's parser calls TreeBuilder once per event, and
 * the builder puts each value into the innermost open container, or makes it the root when none is
 * open. A handler that returns false stops the parse, with the reason left in error for ParseJson
 * to pass on.
 */
#include "platform/assets/Json.h"

#include <nlohmann/json.hpp>

namespace hatch {

// Searches in the order of the file. Other kinds have no members and so give null, which lets
// callers look up a key before checking the kind. The pointer leads into this value and lasts only
// while its members are not changed.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const Member& m : members_)
    if (m.first == key) return &m.second;
  return nullptr;
}

const char* DescribeKind(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::Null:
      return "null";
    case JsonValue::Kind::Bool:
      return "a boolean";
    case JsonValue::Kind::Number:
      return "a number";
    case JsonValue::Kind::String:
      return "a string";
    case JsonValue::Kind::Array:
      return "an array";
    case JsonValue::Kind::Object:
      return "an object";
  }
  return "?";
}

namespace {

// Builds the tree straight from parser events, with an explicit stack so that hostile
// nesting cannot exhaust the call stack.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<JsonValue> root;
  std::string error;

  bool null() override { return Add(JsonValue()); }
  bool boolean(bool b) override { return Add(JsonValue(b)); }
  // Every number is kept as a double, so integers above 2^53 may be rounded: 9007199254740993
  // becomes 9007199254740992.
  bool number_integer(number_integer_t n) override { return Add(JsonValue(double(n))); }
  bool number_unsigned(number_unsigned_t n) override { return Add(JsonValue(double(n))); }
  bool number_float(number_float_t n, const string_t&) override {
    return Add(JsonValue(double(n)));
  }
  bool string(string_t& s) override { return Add(JsonValue(std::move(s))); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
  // A key comes only inside an object, so open_ is not empty and its back is that object. The key
  // waits in key_ until its value arrives.
  bool key(string_t& k) override {
    for (const auto& m : open_.back()->members())
      if (m.first == k) return Fail("key \"" + k + "\" given twice");
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    const std::string what = e.what();
    const auto end = what.find("] ");
    error = end == std::string::npos ? what : what.substr(end + 2);
    return false;
  }

 private:
  // Takes the pending key when the container is an object. A nested object is added before its own
  // keys arrive, so in {"a": {"b": 1}} "a" has been used up when "b" overwrites key_, and one
  // string serves all levels.
  bool Add(JsonValue v) {
    if (open_.empty()) {
      root = std::move(v);
      return true;
    }
    JsonValue& top = *open_.back();
    if (top.is(JsonValue::Kind::Array)) {
      top.items().push_back(std::move(v));
    } else {
      top.members().emplace_back(std::move(key_), std::move(v));
    }
    return true;
  }
  bool Open(JsonValue::Kind kind) {
    // Tested before the new container is added: 64 may be open at once and the 65th fails.
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth))
      return Fail("nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    // The container goes into its parent while still empty and is then filled in place through the
    // pointer pushed below. open_ must not change before that pointer is found, as its back is
    // still the parent.
    Add(JsonValue(kind));
    // Only the innermost open container grows, so pointers to the outer ones stay valid.
    JsonValue* added = open_.empty() ? &*root
                       : open_.back()->is(JsonValue::Kind::Array)
                           ? &open_.back()->items().back()
                           : &open_.back()->members().back().second;
    open_.push_back(added);
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  bool Fail(const std::string& message) {
    error = message;
    return false;
  }

  std::vector<JsonValue*> open_;
  std::string key_;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
  TreeBuilder builder;
  const bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json,
                                            /*strict=*/true, /*ignore_comments=*/true);
  if (!ok || !builder.root) {
    // The fallback covers a parse that failed without leaving a message.
    error = builder.error.empty() ? "not valid JSON" : builder.error;
    return std::nullopt;
  }
  return std::move(builder.root);
}

}  // namespace hatch
