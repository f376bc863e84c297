/*
 * Turns the command line into an Options value with CLI11. Values with a form of their own get a
 * check that returns an error text, or an empty string when they are fine. CLI11 runs the checks
 * before it stores a value or calls a callback, so the callbacks can parse the same text again
 * without testing it. Options that clash, or that mean something only beside another, are tied
 * with excludes and needs.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <limits>

#include "app/autoplay/Autoplay.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace hatch {
namespace {

// The whole text as a whole number at least `min`, or nothing.
std::optional<int> WholeNumber(const std::string& text, int min) {
  int value = 0;
  // from_chars stops at the first character that is no digit, so "12x" leaves `end` short of the
  // text's end and is refused. Empty text, a leading space or "+" and a number too big for int
  // come back as errors, and "-3" parses but falls to `min`.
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
  // With an error code the call reports an unreadable path as false instead of throwing, so it
  // ends in the same message.
  std::error_code ec;
  if (!std::filesystem::is_directory(text, ec))
    return "\"" + text + "\" is not a folder (give the folder that holds scene.json)";
  return {};
}

std::string WorldIndex(const std::string& text) {
  // Tests whether there is a number, not the number itself, so world 0 passes.
  if (!WholeNumber(text, 0))
    return "expected a world index, 0 or more (like --world 3), got \"" + text + "\"";
  return {};
}

std::string ScreenName(const std::string& text) {
  if (ScreenNamed(text)) return "";
  return "expected a screen: upgrade, play, boss fight, win, fail or new creature (like --until "
         "win), "
         "got \"" +
         text + "\"";
}

std::string WorldCount(const std::string& text) {
  if (!WholeNumber(text, 1))
    return "expected a number of worlds, 1 or more (like --autoplay 10), got \"" + text + "\"";
  return {};
}

std::string TryCount(const std::string& text) {
  if (!WholeNumber(text, 0))
    return "expected a number of tries, 0 (no bound) or more (like --bot-tries 25), got \"" + text +
           "\"";
  return {};
}

// WindowSizeOf applies both limits, the lower one through WholeNumber, and the error text quotes
// them from here.
constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

// "1080x1920" as a window size, or nothing.
std::optional<WindowSize> WindowSizeOf(const std::string& text) {
  // "1080x1920" splits at index 4 into "1080" and "1920". A second "x" stays in the height's text,
  // where WholeNumber refuses it, as it does the empty height of "1080x".
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return {};
  const auto width = WholeNumber(text.substr(0, x), kMinWindowSide);
  const auto height = WholeNumber(text.substr(x + 1), kMinWindowSide);
  if (!width || !height || *width > kMaxWindowSide || *height > kMaxWindowSide) return {};
  return WindowSize{*width, *height};
}

std::string AWindowSize(const std::string& text) {
  if (!WindowSizeOf(text))
    return "expected WIDTHxHEIGHT in points, each " + std::to_string(kMinWindowSide) + " to " +
           std::to_string(kMaxWindowSide) + " (like --window 1080x1920), got \"" + text + "\"";
  return {};
}

// "120:360,1140" as a click on frame 120 at 360, 1140, or nothing.
std::optional<ScriptedClick> ClickOf(const std::string& text) {
  // In "120:360,1140" the colon is at 3 and the comma at 7, so x is the 7 - 3 - 1 = 3 characters
  // from index 4. A comma before the colon is refused first, since that unsigned length would wrap
  // round.
  const std::size_t colon = text.find(':'), comma = text.find(',');
  if (colon == std::string::npos || comma == std::string::npos || comma < colon) return {};
  const auto frame = WholeNumber(text.substr(0, colon), 0);
  const auto x = WholeNumber(text.substr(colon + 1, comma - colon - 1), 0);
  const auto y = WholeNumber(text.substr(comma + 1), 0);
  if (!frame || !x || !y) return {};
  return ScriptedClick{*frame, *x, *y};
}

std::string AClick(const std::string& text) {
  if (!ClickOf(text))
    return "expected FRAME:X,Y, whole numbers 0 or more (like --click 120:360,1140), got \"" +
           text + "\"";
  return {};
}

std::string AdNetworkBehaviour(const std::string& text) {
  std::string error;
  // The parsed config is dropped: Options keeps the text, and Backends::ConfigureSdk parses it
  // again.
  if (SimulatedAdConfig::Parse(text, &error)) return {};
  return error;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Hatchling: hatch, eat, grow, evolve."};
  app.add_flag("--headless", o.headless, "No window, no GL, fixed 1/60 s frames");
  // The second argument of each Validator is its description for the help text; left empty, it
  // adds nothing there.
  app.add_option("--frames", o.frames, "Stop after N frames (1 or more)")
      ->check(CLI::Validator(FrameCount, ""));
  app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG");
  app.add_option("--data-dir", o.dataDir, "Folder for saves and the event log")
      ->check(CLI::Validator(NotEmpty, ""));
  app.add_option("--assets", o.assetsDir, "Folder of the authored data")
      ->check(CLI::Validator(AnAssetsFolder, ""));
  app.add_option("--seed", o.seed, "Seed of the random source");
  app.add_option("--lang", o.lang, "Language code, overriding the system's");
  // AWindowSize has passed the text by the time the callback runs, so the optional holds a value.
  app.add_option_function<std::string>(
         "--window", [&o](const std::string& text) { o.window = *WindowSizeOf(text); },
         "Window size in points, WIDTHxHEIGHT (default 720x1280)")
      ->check(CLI::Validator(AWindowSize, ""));
  app.add_option_function<std::vector<std::string>>(
         "--click",
         [&o](const std::vector<std::string>& texts) {
           // Clicks keep the order of the command line; they are not sorted by frame.
           for (const std::string& text : texts) o.clicks.push_back(*ClickOf(text));
         },
         "The window clicks at X,Y (points) on frame FRAME itself; may repeat")
      ->check(CLI::Validator(AClick, ""))
      ->take_all();
  app.add_flag("--offline", o.offline, "Behave as if there were no network");
  app.add_flag("--stats", o.stats, "Print frame time, draw calls and triangles each second");
  app.add_flag("--log-events", o.logEvents, "Print every analytics event");
  app.add_option("--ads", o.ads,
                 "The simulated ad network, e.g. fill=0.8,fail=0.1,hang=0.02 (over settings.json's "
                 "simulatedAds)")
      ->check(CLI::Validator(AdNetworkBehaviour, ""));
  app.add_flag("--check-assets", o.checkAssets, "Load everything, print every error");
  app.add_flag("--no-reload", o.noReload,
               "Do not reload edited assets while the desktop player runs");
  // Without the flag the default in Options stands, which is already true in builds without
  // NDEBUG.
  app.add_flag("--debug-panel", o.debugPanel,
               "Let the hidden debug panel be revealed (ten taps bottom left, or L), as "
               "developer builds always do");
  // The pointers to these three options are kept because later ones name them in excludes. CLI11
  // applies an exclusion both ways, so it is declared on one side only.
  CLI::Option* gallery =
      app.add_flag("--gallery", o.gallery, "Show every creature kind at every stage");
  CLI::Option* playground =
      app.add_flag("--playground", o.playground, "Play the playground instead of the worlds");
  CLI::Option* world =
      app.add_option("--world", o.world, "Play world N on a scratch save, walking a circle")
          ->check(CLI::Validator(WorldIndex, ""));
  // The bot plays the worlds themselves, with the only finger.
  CLI::Option* autoplay =
      app.add_option("--autoplay", o.autoplay,
                     "A bot plays N worlds through the pointer, a line per world; with "
                     "--headless as fast as it can")
          ->check(CLI::Validator(WorldCount, ""))
          ->excludes(gallery)
          ->excludes(playground)
          ->excludes(world);
  // `needs` makes the parse fail when this is given without --autoplay, rather than ignoring it.
  app.add_option("--until", o.until,
                 "With --autoplay: stop once this screen has been up a moment (upgrade, play, "
                 "boss fight, win, fail), e.g. for --screenshot")
      ->check(CLI::Validator(ScreenName, ""))
      ->needs(autoplay);
  app.add_option("--bot-tries", o.botTries,
                 "With --autoplay: tries at one world, all lost, before the bot stops as stuck "
                 "(default 25; 0: no bound)")
      ->check(CLI::Validator(TryCount, ""))
      ->needs(autoplay);
  // IsMember lets just the two words through, so whatever is not "all" here is "none".
  app.add_option_function<std::string>(
         "--bot-upgrades", [&o](const std::string& text) { o.botUpgrades = text == "all"; },
         "With --autoplay: all buys tracks and creatures as a player would (the default), none "
         "buys nothing")
      ->check(CLI::IsMember({"none", "all"}))
      ->needs(autoplay);
  CLI::Option* record = app.add_option("--record", o.record,
                                       "Write the seed, the options and every frame's input "
                                       "to FILE, to play the run back with --replay")
                            ->excludes(gallery)
                            ->excludes(playground)
                            ->excludes(world);
  // Options such as --seed, --lang and --ads are not refused beside this one;
  // ReplayFile::PinOptions replaces them with the recorded values.
  app.add_option("--replay", o.replay,
                 "Play the run recorded in FILE back headless and say whether the save file "
                 "ended the same (exit 1 if not)")
      ->excludes(record)
      ->excludes(autoplay)
      ->excludes(gallery)
      ->excludes(playground)
      ->excludes(world);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help or the error and gives 0 for --help. Every other code becomes 2, which
    // keeps a bad command line apart from the 1 that Replayer::Play returns for a difference.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  return std::nullopt;
}

}  // namespace hatch
