/*
 * Writes a log line for each pulse while logging is on, and nothing otherwise.
 */
#include "platform/device/DesktopHaptics.h"

#include "platform/log/Log.h"

namespace hatch {

void DesktopHaptics::Light() {
  if (logging) Log::Info("haptic: light");
}

void DesktopHaptics::Medium() {
  if (logging) Log::Info("haptic: medium");
}

}  // namespace hatch
