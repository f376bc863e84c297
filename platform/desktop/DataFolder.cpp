#include "platform/host/DataFolder.h"

#include <cstdlib>

namespace hatch {

// $XDG_DATA_HOME/hatchling when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/hatchling; without a home, a folder in the working directory.
std::filesystem::path DefaultDataDirectory() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "hatchling";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return fs::path(home) / ".local" / "share" / "hatchling";
  return fs::current_path() / ".hatchling";
}

}  // namespace hatch
