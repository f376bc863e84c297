#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace hatch {

// What the command line asked for.
struct Options {
  bool headless = false;
  std::optional<int> frames;
  std::string screenshot;
  std::string dataDir;
  std::string assetsDir;
  std::optional<std::uint32_t> seed;
  std::string lang;
  bool offline = false;
  bool stats = false;
  bool logEvents = false;
  bool checkAssets = false;
  bool gallery = false;
  bool playground = false;
  std::optional<int> world;     // the world view of this world index
  std::optional<int> autoplay;  // the bot plays this many worlds, headless
};

// Parses argv; on --help or a bad command line prints and returns the exit code to stop with.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace hatch
