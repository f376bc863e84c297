#pragma once
// Haptic pulses. Desktop: DesktopHaptics (a log line per pulse in the window);
// test double: RecordingHaptics. A phone's backend says supported wherever it has a vibrator:
// Android phones vibrate even where the system's haptic-feedback query says no.
namespace hatch {

enum class HapticPulse { Light, Medium };

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual bool IsSupported() const = 0;
  virtual void Light() = 0;
  virtual void Medium() = 0;
};

}  // namespace hatch
