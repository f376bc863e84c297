/*
 * Stores the time as one count of seconds, so Advance is a plain addition and rollover comes from
 * the conversions. Set turns calendar fields into days and seconds, and Now splits them back.
 */
#include "platform/device/FixedClock.h"

namespace hatch {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years start in March here, which puts the leap day last; January and February count to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: shifts to the same March-based count, finds the 400-year era of
// 146097 days, then the year, month and day within it.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Plain division rounds toward zero. Rounding down gives FloorDiv(-1, 86400) = -1, so the second
  // before 1970 falls on the day before.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

FixedClock::FixedClock() {
  Set(2024, 1, 1, 12);
}

void FixedClock::Set(const LocalTime& t) {
  // Normalise the month first so that month 13 is January of the next year.
  const int64_t months = int64_t{t.year} * 12 + (t.month - 1);
  // Month 0 of 2024 makes 24287 months, hence year 2023 and month 12.
  const int64_t year = FloorDiv(months, 12);
  const int64_t month = months - year * 12 + 1;
  const int64_t days = DaysFromCivil(year, month, 1) + (t.day - 1);
  seconds_ = days * 86400 + int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second;
}

void FixedClock::Set(int year, int month, int day, int hour, int minute, int second) {
  Set(LocalTime{year, month, day, hour, minute, second, 0});
}

void FixedClock::Advance(int64_t seconds) {
  seconds_ += seconds;
}

LocalTime FixedClock::Now() const {
  const int64_t days = FloorDiv(seconds_, 86400);
  const int64_t rest = seconds_ - days * 86400;
  LocalTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  // days % 7 can be as low as -6, so 7 is added to the 4: day -1 gives 10 % 7 = 3, Wednesday.
  t.weekday = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday (4)
  return t;
}

}  // namespace hatch
