#pragma once
// Haptic pulses. Desktop: NoHaptics (unsupported, does nothing);
// test double: RecordingHaptics.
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
