/*
 * Sends each log line either to the newest LogCapture alive or to a stderr logger. Info, Warning
 * and Error all go through Write, which picks the target by the capture pointer. Captures nest
 * through previous_, so they must be destroyed in the reverse order of their creation.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hatch {
namespace {
LogCapture* capture = nullptr;

// The log goes to stderr so that what a command prints on stdout stays clean.
spdlog::logger& Logger() {
  // Made once, at the first line that is not captured; spdlog registers loggers by name and throws
  // when a name is registered twice.
  static std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("hatchling");
  return *logger;
}
}  // namespace

void Write(LogLevel level, std::string_view message, const std::source_location& loc) {
  if (capture) {
    capture->entries_.push_back({level, std::string(message), loc});
    return;
  }
  const std::string_view file = Log::SourcePath(loc);
  const unsigned line = loc.line();
  switch (level) {
    case LogLevel::Info:
      Logger().info("{}:{} {}", file, line, message);
      break;
    case LogLevel::Warning:
      Logger().warn("{}:{} {}", file, line, message);
      break;
    case LogLevel::Error:
      Logger().error("{}:{} {}", file, line, message);
      break;
  }
}

namespace Log {
void Info(std::string_view message, std::source_location loc) {
  Write(LogLevel::Info, message, loc);
}
void Warning(std::string_view message, std::source_location loc) {
  Write(LogLevel::Warning, message, loc);
}
void Error(std::string_view message, std::source_location loc) {
  Write(LogLevel::Error, message, loc);
}

std::string_view SourcePath(const std::source_location& loc) {
  // The build passes the repository's root; files built from elsewhere keep their full path.
  constexpr std::string_view root = HATCH_SOURCE_ROOT "/";
  std::string_view file = loc.file_name();
  // With the root /src/hatch/, the file /src/hatch/core/Audio.cpp becomes core/Audio.cpp; the
  // closing slash keeps /src/hatch2 from matching.
  if (file.starts_with(root)) file.remove_prefix(root.size());
  return file;
}
}  // namespace Log

LogCapture::LogCapture() : previous_(capture) {
  capture = this;
}
LogCapture::~LogCapture() {
  capture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  // The whole message must be equal; a part of it does not match.
  for (const auto& e : entries_)
    if (e.level == level && e.message == message) return true;
  return false;
}

}  // namespace hatch
