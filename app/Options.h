#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace hatch {

// A window's size in points.
struct WindowSize {
  int width = 720, height = 1280;
};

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
  std::string ads;  // the simulated ad network, "fill=0.8,fail=0.1,hang=0.02"
  bool checkAssets = false;
  bool noReload = false;  // the desktop player reloads edited assets unless told not to
  bool gallery = false;
  bool playground = false;
  std::optional<int> world;           // the world view of this world index
  std::optional<int> autoplay;        // the bot plays this many worlds
  std::string record;                 // the recording of this run is written here
  std::string replay;                 // the run recorded here is played back headless
  std::string until;                  // with autoplay: the screen to stop on ("win", ...)
  std::optional<int> botTries;        // with autoplay: tries at one world before it is stuck
  bool botUpgrades = true;            // with autoplay: buy tracks and creatures as a player
  WindowSize window;                  // the desktop player's window, offscreen too
  std::vector<ScriptedClick> clicks;  // the desktop player clicks these itself
  // The debug panel can be revealed: always in developer builds, in release with --debug-panel.
#ifdef NDEBUG
  bool debugPanel = false;
#else
  bool debugPanel = true;
#endif
};

// Parses argv; on --help or a bad command line prints and returns the exit code to stop with.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace hatch
