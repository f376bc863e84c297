#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace hatch {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Hatchling: hatch, eat, grow, evolve."};
  app.add_flag("--headless", o.headless, "No window, no GL, fixed 1/60 s frames");
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG");
  app.add_option("--data-dir", o.dataDir, "Folder for saves and the event log");
  app.add_option("--assets", o.assetsDir, "Folder of the authored data");
  app.add_option("--seed", o.seed, "Seed of the random source");
  app.add_option("--lang", o.lang, "Language code, overriding the system's");
  app.add_flag("--offline", o.offline, "Behave as if there were no network");
  app.add_flag("--stats", o.stats, "Print frame time, draw calls and triangles each second");
  app.add_flag("--log-events", o.logEvents, "Print every analytics event");
  app.add_flag("--check-assets", o.checkAssets, "Load everything, print every error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  return std::nullopt;
}

}  // namespace hatch
