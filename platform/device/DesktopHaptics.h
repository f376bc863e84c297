#pragma once
// The desktop has no vibrator: where a phone would pulse, the desktop writes a log line,
// "haptic: light" or "haptic: medium", so a developer sees each pulse the game asks for.
// Off until `logging` is set (the windowed player sets it); while off it reports no haptics,
// so headless runs and tests play as on a device without any.
//
//   Device::Defaults().haptics.logging = true;
#include "platform/device/Haptics.h"

namespace hatch {

class DesktopHaptics final : public Haptics {
 public:
  bool IsSupported() const override { return logging; }
  void Light() override;
  void Medium() override;

  bool logging = false;
};

}  // namespace hatch
