#include <gtest/gtest.h>

#include <algorithm>

#include "core/Data.h"
#include "screens/DailyReward.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// Play days and the calendar under a device clock that jumps about. The scene wakes on
// 2024-01-01; every step rebuilds the world on the clock's date and claims what it can.
class DayTest : public testing::EconomyFixture {
 protected:
  void LoadOn(int year, int month, int day) {
    clock.Set(year, month, day);
    game->Retry();
    rt.StepFrames(40);
  }
  // Every claimable cell claimed, the flights landed.
  void ClaimAll() {
    for (const Ref<Reward>& cell : game->dailyReward->rewards)
      if (cell->Check()) cell->Claim();
    rt.Advance(2.f);
  }
  // What the calendar owes for `days` played days: every cell up to that day, once.
  int Owed() const {
    int sum = 0;
    for (const Ref<Reward>& cell : game->dailyReward->rewards)
      if (cell->day <= Data::day()) sum += cell->value;
    return sum;
  }
};

TEST_F(DayTest, OnlyLaterDatesCountAndNoCellPaysTwice) {
  struct Step {
    int year, month, day;
    int days;  // Data::day after the load
    const char* what;
  };
  const int start = gems().value();
  for (const Step& s :
       {Step{2024, 1, 5, 1, "four days on"}, Step{2024, 1, 5, 1, "the same day again"},
        Step{2024, 1, 3, 1, "the clock set back"},
        Step{2024, 1, 5, 1, "forward again to a date already counted"},
        Step{2024, 2, 1, 2, "a month change"},
        Step{2024, 3, 1, 3, "the same day of the month, a month later"},
        Step{2025, 3, 1, 4, "a year on"}, Step{2019, 12, 31, 4, "years back"},
        Step{2025, 3, 2, 5, "the day after the latest date seen"}}) {
    SCOPED_TRACE(s.what);
    LoadOn(s.year, s.month, s.day);
    EXPECT_EQ(Data::day(), s.days);
    EXPECT_GE(Data::lastDay(), 1);
    EXPECT_LE(Data::lastDay(), 31);
    ClaimAll();
    EXPECT_FALSE(game->dailyReward->CheckReward());
    EXPECT_EQ(gems().value() - start, Owed());
  }
}

TEST_F(DayTest, ASaveWithoutADateComparesTheDayOfTheMonthOnce) {
  struct Case {
    int lastDay, dayOfMonth, days;
  };
  for (const Case& c : {Case{5, 5, 0}, Case{5, 6, 1}, Case{-1, 6, 0}}) {
    SCOPED_TRACE(c.lastDay);
    Data::SetDay(0);
    Data::SetLastDate(-1);
    Data::SetLastDay(c.lastDay);
    LoadOn(2024, 3, c.dayOfMonth);
    EXPECT_EQ(Data::day(), c.days);
    LoadOn(2024, 4, c.dayOfMonth);
    EXPECT_EQ(Data::day(), c.days + 1) << "dated from then on";
  }
}

}  // namespace
}  // namespace hatch
