#pragma once
// The engine's log: errors and warnings the game writes, and a capture for tests.
#include <string>
#include <string_view>
#include <vector>

namespace hatch {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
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
  friend void Write(LogLevel, std::string_view);
  std::vector<LogEntry> entries_;
  LogCapture* previous_;
};

}  // namespace hatch
