/*
 * Measures a start as consecutive stages on one millisecond scale that begins with the process.
 * Two statics fix its zero, the CPU time used before main and a steady clock reading, and each
 * mark appends the time since the previous one, so the stage lengths add up to the last mark.
 */
#include "platform/host/StartupStages.h"

#include <fmt/format.h>
#include <time.h>

#include <chrono>

namespace hatch {
namespace {

using Clock = std::chrono::steady_clock;

// Taken while statics are built, before main runs.
const Clock::time_point kClockStart = Clock::now();
const double kCpuBeforeMainMs = [] {
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6;
}();

}  // namespace

StartupStages& StartupStages::Process() {
  static StartupStages stages;
  return stages;
}

StartupStages::StartupStages() : beforeMainMs_(kCpuBeforeMainMs), lastMarkMs_(kCpuBeforeMainMs) {
  stages_.push_back({"before main", beforeMainMs_});
}

double StartupStages::SinceStartMs() const {
  return beforeMainMs_ +
         std::chrono::duration<double, std::milli>(Clock::now() - kClockStart).count();
}

void StartupStages::Mark(std::string_view stage) {
  const double now = SinceStartMs();
  // With the last mark at 9.1 and now at 49.4, the stage is stored as 40.3.
  stages_.push_back({std::string(stage), now - lastMarkMs_});
  lastMarkMs_ = now;
}

std::string StartupStages::Report() const {
  std::string line = fmt::format("startup {:.1f} ms:", lastMarkMs_);
  for (const Stage& s : stages_)
    line += fmt::format("{} {} {:.1f}", &s == &stages_.front() ? "" : ",", s.name, s.ms);
  return line;
}

}  // namespace hatch
