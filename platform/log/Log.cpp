#include "platform/log/Log.h"

#include <spdlog/spdlog.h>

namespace hatch {
namespace {
LogCapture* capture = nullptr;
}

void Write(LogLevel level, std::string_view message) {
  if (capture) {
    capture->entries_.push_back({level, std::string(message)});
    return;
  }
  switch (level) {
    case LogLevel::Info: spdlog::info("{}", message); break;
    case LogLevel::Warning: spdlog::warn("{}", message); break;
    case LogLevel::Error: spdlog::error("{}", message); break;
  }
}

namespace Log {
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
}  // namespace Log

LogCapture::LogCapture() : previous_(capture) { capture = this; }
LogCapture::~LogCapture() { capture = previous_; }

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message == message) return true;
  return false;
}

}  // namespace hatch
