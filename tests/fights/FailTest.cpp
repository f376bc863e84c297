// The fail screen on the shipped scene: it opens when the player is eaten, revives once per
// press and retries the world.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "platform/scene/Instantiate.h"
#include "screens/Achievement.h"
#include "screens/Fail.h"
#include "screens/TaskBar.h"
#include "tests/fights/FightFixture.h"

namespace hatch::testing {
namespace {

// Each test starts with the player dead and the fail screen open. The achievement list is cut down
// to one Revive row, whose value then counts the revives.
class FailTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below could use a game that never loaded.
    if (HasFatalFailure()) return;
    GameObject& row = *GameObject::Create("ReviveTask");
    revives = row.AddComponent<TaskBar>();
    revives->type = TaskType::Revive;
    revives->values = {100};
    game().achievement->tasks = {revives};  // the only row
    player().Kill();
    ASSERT_TRUE(screen().shown()) << "the player's death opens the screen";
  }
  Fail& screen() { return *game().fail; }

  TaskBar* revives = nullptr;
};

TEST_F(FailTest, ReviveIsIgnoredUntilTheOfferAndPressedTwiceRevivesOnce) {
  screen().Revive();
  EXPECT_FALSE(player().alive) << "the popup is still coming in";
  rt.Advance(0.25f + 1.f + 0.05f);
  // The screen has been shown since SetUp, yet the first press did nothing; enabled() marks the
  // point from which a press counts.
  ASSERT_TRUE(screen().enabled());
  screen().Revive();
  screen().Revive();
  EXPECT_TRUE(player().alive);
  EXPECT_EQ(revives->value(), 1);
  rt.Advance(0.3f);
  EXPECT_FALSE(screen().shown()) << "hidden";
  rt.Advance(1.f);
  EXPECT_TRUE(player().enabled()) << "playing on in the same world";
}

TEST_F(FailTest, RetryRebuildsTheWorldFromTheStart) {
  // Kept only to compare addresses; it must not be dereferenced after Retry, which replaces the
  // world.
  const World* before = game().world.get();
  const int world = Data::world();
  rt.Advance(1.3f);
  screen().Retry();
  rt.Advance(0.6f);  // behind the cover
  EXPECT_NE(game().world.get(), before) << "the world was cleared";
  EXPECT_EQ(Data::world(), world) << "the same world index";
  // A retry does not count as a revive.
  EXPECT_EQ(revives->value(), 0);
}

}  // namespace
}  // namespace hatch::testing
