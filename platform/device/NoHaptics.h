#pragma once
#include "platform/device/Haptics.h"

namespace hatch {

// The desktop has no haptics.
class NoHaptics final : public Haptics {
 public:
  bool IsSupported() const override { return false; }
  void Light() override {}
  void Medium() override {}
};

}  // namespace hatch
