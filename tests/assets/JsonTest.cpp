/*
 * Feeds short texts to ParseJson and checks the tree it returns, or the message it leaves in the
 * error string when it returns nothing. Comments are accepted, and members keep the order of the
 * text.
 */
#include <gmock/gmock.h>

#include "platform/assets/Json.h"

namespace hatch {
namespace {

using ::testing::HasSubstr;

TEST(Json, ReadsCommentsAndKeepsKeyOrder) {
  std::string error;
  const auto json =
      ParseJson("// a template\n{ /* first */ \"b\": [1, true, null], \"a\": \"x\" }", error);
  ASSERT_TRUE(json) << error;
  ASSERT_EQ(json->members().size(), 2u);
  EXPECT_EQ(json->members()[0].first, "b");
  EXPECT_EQ(json->Find("b")->items()[0].number(), 1);
  EXPECT_TRUE(json->Find("b")->items()[1].boolean());
  EXPECT_TRUE(json->Find("b")->items()[2].is(JsonValue::Kind::Null));
  EXPECT_EQ(json->Find("a")->string(), "x");
  EXPECT_EQ(json->Find("c"), nullptr);
}

TEST(Json, RejectsWhatCannotBeLoadedSafely) {
  // The limit itself must still load: 64 nested arrays parse, and one more pair of brackets around
  // them is refused.
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  const std::string tooDeep = "[" + deepest + "]";
  struct Case {
    std::string text, error;
  } cases[] = {
      {tooDeep, "nested more than 64 levels deep"},
      {R"({"a": 1, "a": 2})", "key \"a\" given twice"},
      {"[1e999]", "number overflow"},
      {"{\"a\": 1}\n}", "line 2, column 1"},
      {"", "line 1, column 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
  }
  std::string error;
  EXPECT_TRUE(ParseJson(deepest, error)) << error;
}

}  // namespace
}  // namespace hatch
