#pragma once
#include <vector>

#include "platform/device/Haptics.h"

namespace hatch {

// Test double: records every pulse, whether or not it says it is supported.
class RecordingHaptics final : public Haptics {
 public:
  explicit RecordingHaptics(bool supported = true) : supported(supported) {}
  bool IsSupported() const override { return supported; }
  void Light() override { pulses.push_back(HapticPulse::Light); }
  void Medium() override { pulses.push_back(HapticPulse::Medium); }

  bool supported;
  std::vector<HapticPulse> pulses;
};

}  // namespace hatch
