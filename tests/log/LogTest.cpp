/*
 * Checks that a logged line carries the relative path and line number of the call that wrote it,
 * both on stderr and in a LogCapture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace hatch {
namespace {

TEST(Log, ALineNamesTheFileAndLineThatWroteIt) {
  ::testing::internal::CaptureStderr();
  // The expected number is this line's plus one, so the logging call must stay directly below; a
  // line put between them fails the test.
  const unsigned line = __LINE__ + 1;
  Log::Warning("The crate has no lid");
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(console.find("tests/log/LogTest.cpp:" + std::to_string(line) + " The crate has no lid"),
            std::string::npos)
      << console;
  EXPECT_EQ(console.find("/tests/log"), std::string::npos) << "the path is relative: " << console;
}

TEST(Log, ACaptureKeepsTheTextAsWrittenAndRecordsWhere) {
  LogCapture log;
  const unsigned line = __LINE__ + 1;
  Log::Error("No lid");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].message, "No lid");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No lid"));
  EXPECT_EQ(log.entries()[0].location.line(), line);
  EXPECT_EQ(Log::SourcePath(log.entries()[0].location), "tests/log/LogTest.cpp");
}

}  // namespace
}  // namespace hatch
