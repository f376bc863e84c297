/*
 * Checks that the default data folder is taken under an absolute XDG_DATA_HOME, and under HOME's
 * .local/share when that variable holds a relative path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/DataFolder.h"

namespace hatch {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, FollowsXdgOnTheDesktop) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(DefaultDataDirectory(), fs::path("/tmp/xdg-test/hatchling"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(DefaultDataDirectory(), fs::path(home) / ".local/share/hatchling");
  }
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace hatch
