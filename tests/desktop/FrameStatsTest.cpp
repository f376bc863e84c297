#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/FrameStats.h"

namespace hatch {
namespace {

TEST(FrameStats, PrintsTheAveragesOfEachSecond) {
  FrameStats stats;
  std::string line;
  int lines = 0;
  for (int i = 0; i < 32; ++i)  // 32 frames of 31.25 ms: one second
    if (stats.Add(0.03125f, i % 2 ? 30 : 10, 1000, line)) ++lines;
  ASSERT_EQ(lines, 1);
  EXPECT_EQ(line, "frame 31.25 ms (32 fps), 20 draw calls, 1000 triangles");
  // The next second starts from zero.
  line.clear();
  for (int i = 0; i < 31; ++i) EXPECT_FALSE(stats.Add(0.03125f, 5, 10, line));
  EXPECT_TRUE(stats.Add(0.03125f, 5, 10, line));
  EXPECT_EQ(line, "frame 31.25 ms (32 fps), 5 draw calls, 10 triangles");
}

}  // namespace
}  // namespace hatch
