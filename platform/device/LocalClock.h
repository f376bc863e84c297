#pragma once
// Local date and time. Real: SystemClock (the machine's clock in its time zone);
// test double: FixedClock (a settable time that only moves when advanced).
#include <cstdint>

namespace hatch {

struct LocalTime {
  int year = 2024;
  int month = 1;    // 1..12
  int day = 1;      // day of the month, 1..31
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int second = 0;   // 0..59
  int weekday = 1;  // 0 = Sunday .. 6 = Saturday (derived; ignored when setting)
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalTime Now() const = 0;
  int DayOfMonth() const { return Now().day; }
};

}  // namespace hatch
