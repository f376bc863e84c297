/*
 * Tests the daily reward calendar: which cells can be claimed on a given day, that a claim pays a
 * single time, and when the upgrade screen's badge goes out. The day is set in the stored data and
 * the calendar opened afterwards, so the cells show the state for that day. A claim is stored at
 * once while its animation plays on, hence the checks both right after a tap and later.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "screens/DailyReward.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// The shipped calendar: cells Reward0..Reward6 for days 0-6, paying 10 15 20 25 30 40 60
// gems; the wallet holds 10.
class CalendarTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    if (HasFatalFailure()) return;
    calendar = game->dailyReward.get();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->rewards.size(), 7u);
  }
  Reward& cell(size_t i) { return *calendar->rewards[i]; }
  // Opened and taking taps.
  void Open() {
    calendar->Show();
    rt.Advance(0.3f);
    ASSERT_TRUE(calendar->enabled());
  }
  DailyReward* calendar = nullptr;
};

TEST_F(CalendarTest, TheCellsOfTheDaysPlayedAreClaimableAndTheRestGrey) {
  EXPECT_EQ(cell(1).dayLabel->text, "day 2");
  EXPECT_EQ(cell(6).amountLabel->text, "<sprite=1>60");
  // Days count from zero, so day 1 opens cells 0 and 1. Day 9 lies past the last cell and must
  // simply leave all seven open.
  for (int day : {0, 1, 6, 9}) {
    SCOPED_TRACE(day);
    Data::SetDay(day);
    Open();
    for (size_t i = 0; i < 7; ++i) {
      const bool open = static_cast<int>(i) <= day;
      EXPECT_EQ(cell(i).Check(), open) << i;
      EXPECT_EQ(Shown(cell(i).button.get()), open) << i;
      EXPECT_EQ(Shown(cell(i).disabled.get()), !open) << i;
      EXPECT_FALSE(Shown(cell(i).claimed.get())) << i;
    }
    EXPECT_TRUE(calendar->CheckReward());
  }
}

TEST_F(CalendarTest, ACellPaysOnceHoweverOftenItIsTapped) {
  Data::SetDay(1);
  Open();
  Button& tap = *cell(1).gameObject().GetComponent<Button>();
  // The taps fall 0.1 s apart, well within the claim's animation, so the later ones meet a cell
  // that is still busy.
  for (int i = 0; i < 3; ++i) {
    tap.onClick.Invoke();
    rt.Advance(0.1f);
  }
  EXPECT_EQ(gems().value(), 10 + 15);
  EXPECT_TRUE(Data::Get(keys::RewardClaimed("Reward1"), false)) << "stored at once";
  rt.Advance(2.f);
  EXPECT_TRUE(Shown(cell(1).claimed.get()));
  EXPECT_TRUE(Shown(cell(1).disabled.get()));
  EXPECT_FALSE(Shown(cell(1).amountLabel.get()));

  // Claimed and shown again (after a restart the cell takes taps again): still no pay.
  cell(1).SetEnabled(true);
  // With the cell enabled again, it is the stored claim that has to refuse the payment.
  tap.onClick.Invoke();
  EXPECT_EQ(gems().value(), 25);

  // A day still to come: the no-money feedback and nothing else.
  const int before = noMoney();
  // The day is still 1, so cell 2 is one day too early.
  cell(2).Claim();
  EXPECT_EQ(noMoney(), before + 1);
  EXPECT_EQ(gems().value(), 25);
  EXPECT_FALSE(cell(2).isClaimed());
}

TEST_F(CalendarTest, TheBadgeTurnsOffWhenTheLastClaimableCellIsClaimedAndTheCalendarCloses) {
  Data::SetWorld(2);
  upgrade->Show();
  const Image& badge = *upgrade->dailyReward->annotation;
  EXPECT_TRUE(badge.enabled()) << "day 0's cell waits";
  Open();
  cell(0).Claim();
  rt.Advance(2.f);
  EXPECT_TRUE(badge.enabled()) << "until the calendar closes";
  calendar->Close();
  // The badge is updated by the call to Close itself, before the calendar has finished shrinking
  // away.
  EXPECT_FALSE(badge.enabled());
  rt.Advance(0.3f);
  EXPECT_FALSE(calendar->shown());
  EXPECT_EQ(gems().value(), 20);
}

}  // namespace
}  // namespace hatch
