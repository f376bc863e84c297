#pragma once
// A clock for tests: shows the time it was set to, moved only by Advance().
#include <cstdint>

#include "platform/device/LocalClock.h"

namespace hatch {

class FixedClock final : public LocalClock {
 public:
  FixedClock();  // 2024-01-01 12:00:00
  explicit FixedClock(const LocalTime& time) { Set(time); }

  LocalTime Now() const override;
  // Out-of-range fields roll over like a calendar (day 32 of January is February 1).
  void Set(const LocalTime& time);
  void Set(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
  void Advance(int64_t seconds);
  void AdvanceDays(int days) { Advance(int64_t{days} * 86400); }

 private:
  int64_t seconds_ = 0;  // seconds since 1970-01-01 00:00:00 of the local calendar
};

}  // namespace hatch
