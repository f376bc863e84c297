#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hatch {
namespace {
LogCapture* capture = nullptr;

// The log goes to stderr so that what a command prints on stdout stays clean.
spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("hatchling");
  return *logger;
}
}  // namespace

void Write(LogLevel level, std::string_view message) {
  if (capture) {
    capture->entries_.push_back({level, std::string(message)});
    return;
  }
  switch (level) {
    case LogLevel::Info:
      Logger().info("{}", message);
      break;
    case LogLevel::Warning:
      Logger().warn("{}", message);
      break;
    case LogLevel::Error:
      Logger().error("{}", message);
      break;
  }
}

namespace Log {
void Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
  Write(LogLevel::Error, message);
}
}  // namespace Log

LogCapture::LogCapture() : previous_(capture) {
  capture = this;
}
LogCapture::~LogCapture() {
  capture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message == message) return true;
  return false;
}

}  // namespace hatch
