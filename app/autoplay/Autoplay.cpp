/*
 * Runs the bot's frame loop and keeps its score. Act looks at the screen, books what changed
 * through Track, then carries out the brain's one intent with the finger; Watch runs after the
 * frame and checks the stuck time and the frame budget. Both do nothing once exitCode_ leaves -1,
 * which is what ends the loop.
 */
#include "app/autoplay/Autoplay.h"

#include <cmath>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include <fmt/format.h>

#include "platform/input/InputState.h"
#include "platform/time/Time.h"

namespace hatch {

Autoplay::Autoplay(InputState& input, AutoplayDef def, Say say)
    : def_(def), say_(std::move(say)), hand_(input), brain_(def.brain) {}

void Autoplay::Act() {
  if (done()) return;
  hand_.Apply();
  const float now = Time::unscaledTime();
  // Food is looked for only on frames the brain will plan on. Decide gets the same `now`, so both
  // agree on whether this is one.
  seen_ = Sight::Look({.withFood = brain_.planning(now)});
  Track(seen_);
  // Track may have just ended the run; no finger action may follow then.
  if (done()) return;
  const Intent intent = brain_.Decide(seen_, now);
  switch (intent.kind) {
    case Intent::Kind::Rest:
      hand_.Rest();
      break;
    case Intent::Kind::Steer:
      hand_.Steer(intent.direction);
      break;
    case Intent::Kind::Press:
      if (!hand_.Press(intent.at)) break;
      if (intent.button == Intent::Button::Revive) {
        ++round_.revives;
        ++progress_.revives;
      }
      // The brain gives No only for the fail screen's button; other refusals are Dismiss, so this
      // counts retries alone.
      if (intent.button == Intent::Button::No) {
        ++round_.retries;
        ++progress_.retries;
      }
      break;
    case Intent::Kind::Tap:
      if (hand_.Press(intent.at)) {
        ++round_.taps;
        ++progress_.bossTaps;
      }
      break;
  }
  progress_.presses = hand_.presses();
}

void Autoplay::Watch() {
  if (done()) return;
  ++progress_.frames;
  // Before the first Act there is no look to judge, hence started_.
  if (started_ && Time::unscaledTime() - brain_.headway().progressAt() >= def_.stuckAfter) {
    Stop(1, fmt::format("stuck: no progress for {:.0f} s", def_.stuckAfter));
    return;
  }
  if (def_.maxFrames > 0 && progress_.frames >= def_.maxFrames)
    Stop(1, fmt::format("out of frames after {}: {} of {} worlds played", progress_.frames,
                        progress_.worlds, def_.worlds));
}

void Autoplay::Track(const Sight& seen) {
  // The first look opens the round, so the world the run starts in is not taken for a change of
  // world.
  if (!started_) {
    started_ = true;
    round_ = {.index = seen.world, .start = Time::time()};
  }
  // The old world is closed before the new look's screen is booked, so a fail or win seen now
  // counts for the new one.
  if (seen.world != round_.index) EndWorld(seen);
  if (done()) return;

  // Only a change of screen counts: a fail screen that stays up for 90 frames is one fail.
  if (seen.screen != lastScreen_) {
    if (seen.screen == SeenScreen::Fail) {
      ++round_.fails;
      ++progress_.fails;
      if (def_.maxTries > 0 && round_.fails >= def_.maxTries) {
        Stop(1, fmt::format("stuck: world {} not won in {} tries ({} revived, {} retried), "
                            "best level {}, {:.1f} s",
                            round_.index, round_.fails, round_.revives, round_.retries, round_.best,
                            Time::time() - round_.start));
        return;
      }
    }
    if (seen.screen == SeenScreen::Win) round_.won = true;
    lastScreen_ = seen.screen;
    screenSince_ = Time::unscaledTime();
  }
  // The win screen's buttons come in after its count, the new creature's offer after its bar.
  const float settle = seen.screen == SeenScreen::Win           ? 4.5f
                       : seen.screen == SeenScreen::NewCreature ? 3.8f
                                                                : 1.5f;
  // An unset `until` equals no screen. A win screen first seen at 100 s ends the run at the first
  // look from 104.5 s on.
  if (def_.until == seen.screen && Time::unscaledTime() - screenSince_ >= settle) {
    Stop(0, fmt::format("reached the {} screen", Name(seen.screen)));
    return;
  }
  if (seen.hasPlayer && seen.screen != SeenScreen::Upgrade) {
    round_.level = seen.playerLevel;
    round_.best = std::max(round_.best, seen.playerLevel);
  }
  if (seen.screen == SeenScreen::Playing) {
    // Must come before hatched is set, or the first level would never be kept.
    if (!progress_.hatched) progress_.hatchLevel = seen.playerLevel;
    progress_.hatched = true;
    progress_.bestLevel = std::max(progress_.bestLevel, seen.playerLevel);
  }
}

void Autoplay::EndWorld(const Sight& seen) {
  const char* result = round_.won ? "win" : "left";
  // Told before round_ is reset. The level is the old world's last, the money is from the new
  // look.
  say_(
      fmt::format("world {}: {}, {} fails ({} revived, {} retried), level {}, {} taps, "
                  "{:.1f} s, money {}",
                  round_.index, result, round_.fails, round_.revives, round_.retries, round_.level,
                  round_.taps, Time::time() - round_.start, seen.money));
  ++progress_.worlds;
  round_ = {.index = seen.world, .start = Time::time()};
  if (progress_.worlds >= def_.worlds) exitCode_ = 0;
}

void Autoplay::Stop(int code, std::string_view why) {
  // Where describes the last look, so when Watch stops the run it is the state from before that
  // frame ran.
  say_(fmt::format("{}, {}", why, Where()));
  exitCode_ = code;
}

std::string Autoplay::Where() const {
  std::string levels;
  for (const SeenThing& enemy : seen_.enemies) {
    const Vec3 d = enemy.position - seen_.playerPosition;
    // Distance on the ground, height ignored: 3 along x and 4 along z reads as 5.
    levels += fmt::format("{}{} at {:.0f}", levels.empty() ? "" : ", ", enemy.level,
                          std::sqrt(d.x * d.x + d.z * d.z));
  }
  return fmt::format(
      "on the {} screen, world {}, level {}, money {}, {} enemies in play [{}] "
      "(canvases up: {})",
      Name(seen_.screen), seen_.world, seen_.playerLevel, seen_.money, seen_.enemies.size(), levels,
      CanvasesUp());
}

int RunAutoplay(Runtime& runtime, const AutoplayDef& def) {
  InputState& input = runtime.loop().Get<InputState>();
  // Each line as it comes: whoever watches the run (or kills it) sees every world played.
  Autoplay bot(input, def, [](std::string_view line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
  });
  const auto start = std::chrono::steady_clock::now();
  while (!bot.done()) {
    input.BeginFrame();
    bot.Act();
    runtime.Step();
    bot.Watch();
  }
  PrintAutoplaySummary(
      bot, def, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return bot.exitCode();
}

void PrintAutoplaySummary(const Autoplay& bot, const AutoplayDef& def, double realSeconds) {
  const double played = Time::unscaledTimeAsDouble();
  // The factor is game time over real time: 600 s played in 12 s prints 50x, and no measured time
  // prints 0x.
  fmt::print("autoplay: {} of {} worlds, {} frames, {:.1f} s of game time in {:.2f} s ({:.0f}x)\n",
             bot.progress().worlds, def.worlds, bot.progress().frames, played, realSeconds,
             realSeconds > 0. ? played / realSeconds : 0.);
}

std::optional<SeenScreen> ScreenNamed(std::string_view name) {
  for (SeenScreen screen :
       {SeenScreen::BossFight, SeenScreen::Win, SeenScreen::Fail, SeenScreen::NewCreature,
        SeenScreen::Upgrade, SeenScreen::Playing, SeenScreen::Waiting})
    if (name == Name(screen)) return screen;
  return std::nullopt;
}

}  // namespace hatch
