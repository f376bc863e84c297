#pragma once
// `Autoplay`: a bot that plays worlds through the pointer alone, as a person would: it looks at
// the screen (Sight), decides (Brain) and moves its one finger (Hand). It tells one line per
// world won (index, result, the fails, revives and retries on the way, final level, boss-fight
// taps, game time, money) and stops when the asked number of worlds is played, when it made no
// progress for `stuckAfter` seconds or lost one world `maxTries` times over (saying where it
// was), or when its frame budget runs out.
//
//   Autoplay bot(input, {.worlds = 3}, [](std::string_view line) { fmt::print("{}\n", line); });
//   while (!bot.done()) { input.BeginFrame(); bot.Act(); runtime.Step(); bot.Watch(); }
//   return bot.exitCode();
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/autoplay/Brain.h"
#include "app/autoplay/Hand.h"
#include "app/autoplay/Sight.h"
#include "platform/time/Runtime.h"

namespace hatch {

struct AutoplayDef {
  int worlds = 1;
  int maxFrames = 0;         // 0: no budget
  float stuckAfter = 300.f;  // s of the game's unscaled clock without progress (see Headway)
  // Tries at one world (the first, then one after each revive or retry) all lost before the
  // bot calls it stuck: dying over and over moves the game on but gets nowhere. 0: no bound.
  int maxTries = 25;
  // Ends the run (exit 0) once this screen has settled: a picture of it. The win screen
  // settles when its needle swings, the others 1.5 s after they came up.
  std::optional<SeenScreen> until;
  BrainDef brain;
};

// What the bot has done so far.
struct AutoplayProgress {
  int frames = 0;
  int worlds = 0;        // won and left
  bool hatched = false;  // it has steered a creature in play
  int hatchLevel = 0;    // the level it first played at
  int bestLevel = 0;
  int presses = 0;  // every press and tap of the finger
  int bossTaps = 0;
  int fails = 0;                 // fail screens seen
  int revives = 0, retries = 0;  // presses of their buttons that went down
};

class Autoplay {
 public:
  using Say = std::function<void(std::string_view)>;
  Autoplay(InputState& input, AutoplayDef def, Say say);

  // The frame's finger; after the input's BeginFrame, before the frame runs.
  void Act();
  // What the frame changed: the world's end, progress, being stuck.
  void Watch();

  bool done() const { return exitCode_ >= 0; }
  // 0 once every world was played, 1 when stuck or out of frames; -1 while playing.
  int exitCode() const { return exitCode_; }
  const AutoplayProgress& progress() const { return progress_; }

 private:
  // The world being played.
  struct Round {
    int index = 0;
    float start = 0.f;  // game time
    bool won = false;
    int fails = 0, revives = 0, retries = 0, level = 0, best = 0, taps = 0;
  };

  void Track(const Sight& seen);
  void EndWorld(const Sight& seen);
  void Stop(int code, std::string_view why);
  std::string Where() const;

  AutoplayDef def_;
  Say say_;
  Hand hand_;
  Brain brain_;
  Sight seen_;
  SeenScreen lastScreen_ = SeenScreen::Waiting;
  float screenSince_ = 0.f;  // unscaled time the screen came up
  Round round_;
  bool started_ = false;
  AutoplayProgress progress_;
  int exitCode_ = -1;
};

// Plays the loaded scene headless, frame after frame as fast as it goes, and prints the
// bot's lines and a closing summary to stdout. Returns the exit status.
int RunAutoplay(Runtime& runtime, const AutoplayDef& def);
// The bot's run summary: worlds, frames, game time and how much faster than real time.
void PrintAutoplaySummary(const Autoplay& bot, const AutoplayDef& def, double realSeconds);
// A screen by the name the reports use ("boss fight", "win", ...); none for another name.
std::optional<SeenScreen> ScreenNamed(std::string_view name);

}  // namespace hatch
