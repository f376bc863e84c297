#pragma once
// The engine's log: errors and warnings the game writes, and a capture for tests. Each line
// carries the place in the source that wrote it, as "path/in/repo.cpp:line".
//
//   Log::Warning("Unknown sound " + name);   // [warning] core/Audio.cpp:42 Unknown sound ...
//
//   LogCapture log;                           // in a test: lines are kept, not printed
//   RunTheThing();
//   EXPECT_TRUE(log.Contains(LogLevel::Error, "No scene is current"));
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace hatch {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;  // the text alone, as written
  std::source_location location;
};

namespace Log {
void Info(std::string_view message, std::source_location loc = std::source_location::current());
void Warning(std::string_view message, std::source_location loc = std::source_location::current());
void Error(std::string_view message, std::source_location loc = std::source_location::current());
// The location's file relative to the repository, e.g. "platform/log/Log.cpp".
std::string_view SourcePath(const std::source_location& loc);
}  // namespace Log

// While alive, records every log line (and keeps them off the console).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view message) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Write(LogLevel, std::string_view, const std::source_location&);
  std::vector<LogEntry> entries_;
  LogCapture* previous_;
};

}  // namespace hatch
