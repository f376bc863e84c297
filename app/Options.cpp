#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <limits>

namespace hatch {
namespace {

// The whole text as a whole number at least `min`, or nothing.
std::optional<int> WholeNumber(const std::string& text, int min) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min) return {};
  return value;
}

// Each check returns what is wrong with the value, or nothing; CLI11 prefixes the option.
std::string FrameCount(const std::string& text) {
  if (!WholeNumber(text, 1))
    return "expected a whole number of frames, 1 or more (like --frames 300), got \"" + text + "\"";
  return {};
}

std::string NotEmpty(const std::string& text) {
  return text.empty() ? "expected a folder, got an empty name" : std::string();
}

std::string AnAssetsFolder(const std::string& text) {
  if (text.empty()) return NotEmpty(text);
  std::error_code ec;
  if (!std::filesystem::is_directory(text, ec))
    return "\"" + text + "\" is not a folder (give the folder that holds scene.json)";
  return {};
}

std::string WorldIndex(const std::string& text) {
  if (!WholeNumber(text, 0))
    return "expected a world index, 0 or more (like --world 3), got \"" + text + "\"";
  return {};
}

std::string WorldCount(const std::string& text) {
  if (!WholeNumber(text, 1))
    return "expected a number of worlds, 1 or more (like --autoplay 10), got \"" + text + "\"";
  return {};
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Hatchling: hatch, eat, grow, evolve."};
  app.add_flag("--headless", o.headless, "No window, no GL, fixed 1/60 s frames");
  app.add_option("--frames", o.frames, "Stop after N frames (1 or more)")
      ->check(CLI::Validator(FrameCount, ""));
  app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG");
  app.add_option("--data-dir", o.dataDir, "Folder for saves and the event log")
      ->check(CLI::Validator(NotEmpty, ""));
  app.add_option("--assets", o.assetsDir, "Folder of the authored data")
      ->check(CLI::Validator(AnAssetsFolder, ""));
  app.add_option("--seed", o.seed, "Seed of the random source");
  app.add_option("--lang", o.lang, "Language code, overriding the system's");
  app.add_flag("--offline", o.offline, "Behave as if there were no network");
  app.add_flag("--stats", o.stats, "Print frame time, draw calls and triangles each second");
  app.add_flag("--log-events", o.logEvents, "Print every analytics event");
  app.add_flag("--check-assets", o.checkAssets, "Load everything, print every error");
  CLI::Option* gallery =
      app.add_flag("--gallery", o.gallery, "Show every creature kind at every stage");
  CLI::Option* playground =
      app.add_flag("--playground", o.playground, "Play the playground instead of the worlds");
  CLI::Option* world =
      app.add_option("--world", o.world, "Play world N on a scratch save, walking a circle")
          ->check(CLI::Validator(WorldIndex, ""));
  // The bot plays the worlds themselves, with the only finger.
  app.add_option("--autoplay", o.autoplay,
                 "A bot plays N worlds headless through the pointer, a line per world")
      ->check(CLI::Validator(WorldCount, ""))
      ->excludes(gallery)
      ->excludes(playground)
      ->excludes(world);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  return std::nullopt;
}

}  // namespace hatch
