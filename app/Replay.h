#pragma once
// Recording a run and playing it back bit-exactly. `--record FILE` keeps what makes a run
// differ from another with the same build and assets; `--replay FILE` plays it headless at full
// speed, then says whether the save file ended the same (exit 1 with the first difference).
//
//   auto file = ReplayFile::Load(path, &error);       // before Backends: pins the options
//   file->PinOptions(options);
//   Backends backends(options, runtime);
//   Replayer replayer(*file, runtime, backends.store());  // before the scene loads
//   ... load the scene ...
//   return replayer.Play();
//
//   Recorder recorder(options, runtime, backends.store());  // before the scene loads
//   if (!recorder.error().empty()) ...                      // it writes as the run goes
//
// What differs between two runs of one seed, and how it is pinned:
//   - the random source and the simulated ad network: the seed (drawn when none was given);
//   - the language: the one the run resolved;
//   - the local clock and the network's reachability: read at most once a frame through a
//     sampling double; the value read is kept for the frame it was read in, and the replay's
//     FixedClock / FixedReachability show it in that frame;
//   - the frame's real time: the desktop host steps by it, so each change is kept;
//   - the screen's size: the window's drawable may change;
//   - the input: every write to the frame's input state between frames (InputWrite), so the
//     bot's finger and a person's mouse, touches and keys replay alike;
//   - the debug panel's clicks, which reach the game through no input (ReplayMenu.h);
//   - the save file it started from: its prefs (events from before are not compared).
//
// The file is JSON Lines, one object a line, written as the run goes:
//   {"hatchling-replay":2,"seed":7,"lang":"English","ads":"","debugPanel":false,
//    "clock":[2026,12,24,7,40,48],"net":true,"screen":[1080,1920],"events":0,
//    "prefs":{"key":["i",3],"other":["f",0.5],"name":["s","x"]}}
//   {"f":0,"in":[["td",0,540,960]]}          frame 0: a finger went down
//   {"f":3,"n":40,"in":[["tm",0,520.25,940]]}  frames 3 to 42: the finger was written there
//   {"f":12,"dt":0.0169,"clock":[...],"net":false,"screen":[w,h],"in":[...]}
//   {"f":90,"menu":[["Cheats","+10000 money"]]}  a button of the debug panel was clicked
//   {"end":4210,"prefs":{"key":"<hash>"},"events":["<hash>",...]}
// A frame has a line only when something of it changed: "dt" (real seconds, while it differs
// from the last; 1/60 at first), "clock"/"net" (a new value read), "screen", "in" (the writes:
// ["m",x,y] mouse at, ["b",button,0|1], ["td"|"tm"|"tu",finger,x,y], ["kd"|"ku",key]), "menu"
// (the debug panel's clicks, by window and button). "n" says the line's "in" was written on
// that many frames in a row, its first included. Numbers are in the shortest form that reads
// back to the same float.
// The end line holds the frame count and a hash of each pref and each event row the run added.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ReplayMenu.h"
#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/FixedReachability.h"
#include "platform/input/InputWrite.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/Runtime.h"

namespace hatch {

inline constexpr int kReplayVersion = 2;

// One frame's line of a recording.
struct ReplayFrame {
  int index = 0;
  int frames = 1;  // how many frames in a row, from `index`, wrote `input`
  std::optional<float> delta;
  std::optional<LocalTime> clock;
  std::optional<bool> reachable;
  std::optional<std::pair<int, int>> screen;
  std::vector<InputWrite> input;
  std::vector<MenuClick> menu;
};

// A loaded recording.
struct ReplayFile {
  std::uint32_t seed = 0;
  std::string lang, ads;
  bool debugPanel = false;
  LocalTime clock;
  bool reachable = true;
  std::pair<int, int> screen{0, 0};
  std::vector<std::pair<std::string, PrefValue>> prefs;  // the save it started from
  std::vector<ReplayFrame> frames;                       // only those with a change
  int frameCount = 0;
  std::vector<std::pair<std::string, std::string>> endPrefs;  // key, hash
  std::vector<std::string> endEvents;                         // a hash each

  // The file at `path`, or nothing with what is wrong in `error`.
  static std::optional<ReplayFile> Load(const std::string& path, std::string* error);
  // The options the recorded run had.
  void PinOptions(Options& options) const;
};

// Writes the recording of this run to options.record until it is destroyed.
class Recorder {
 public:
  Recorder(const Options& options, Runtime& runtime, SqliteStore& store);
  // Writes the last frame and the end line.
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Why the file could not be written; empty when recording.
  const std::string& error() const { return error_; }

 private:
  class SampledClock;
  class SampledReachability;

  void BeginFrame();
  void EndFrame();
  // Writes the line held back, if any.
  void Flush();

  Runtime& runtime_;
  SqliteStore& store_;
  std::FILE* file_ = nullptr;
  std::string error_;
  std::unique_ptr<SampledClock> clock_;
  std::unique_ptr<SampledReachability> reachability_;
  std::optional<DeviceScope> device_;
  std::optional<MenuRecorder> menu_;
  std::size_t eventsBefore_ = 0;
  ReplayFrame frame_;                 // the frame in progress
  std::optional<ReplayFrame> held_;   // the last line, held back while its frames repeat it
  std::vector<InputWrite> captured_;  // for the next frame
  bool started_ = false, capturing_ = true;
  float lastDelta_ = Runtime::kFrame;
  LocalTime lastClock_;
  bool lastReachable_ = true;
  std::pair<int, int> lastScreen_;
  std::int64_t firstFrame_ = 0;  // the frame count when recording began
  int frames_ = 0;               // begun
  int inputHook_ = 0, endHook_ = 0;
};

// Plays a recording back on this runtime and save file.
class Replayer {
 public:
  // Restores the save it started from and pins the clock, the network and the screen.
  Replayer(const ReplayFile& file, Runtime& runtime, SqliteStore& store);
  // Plays every frame, then compares; prints the outcome. Returns the exit status.
  int Play();

 private:
  const ReplayFile& file_;
  Runtime& runtime_;
  SqliteStore& store_;
  FixedClock clock_;
  FixedReachability reachability_;
  DeviceScope device_;
  MenuReplayer menu_;
  std::size_t eventsBefore_ = 0;
  std::int64_t firstFrame_ = 0;
};

}  // namespace hatch
