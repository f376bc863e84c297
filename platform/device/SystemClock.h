#pragma once
#include "platform/device/LocalClock.h"

namespace hatch {

// The machine's local date and time (localtime_r).
class SystemClock final : public LocalClock {
 public:
  LocalTime Now() const override;
};

}  // namespace hatch
