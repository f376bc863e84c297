/*
 * Exercises the achievements screen of the shipped scene: how progress reports move a row's
 * counter, how collecting pays and advances a tier, and how the panel is sized. Rows are found by
 * object name, and their progress lives partly in the stored data, so several tests write a tier
 * index or counter first and then let the row read it back. Payment and row movement play out over
 * time, which is why the checks follow an advance of the simulated clock. The gem totals start
 * from the 10 gems the wallet holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "core/DataKeys.h"
#include "screens/Achievement.h"
#include "screens/CreatureButton.h"
#include "screens/Creatures.h"
#include "tests/screens/EconomyFixture.h"

namespace hatch {
namespace {

// The shipped achievements: rows Food, Damage, Boss (1 3 10 25 50 paying 5 10 20 30 50),
// Treasure, Maxlevel (500 .. 25000), Newskin (2 3 5 8 paying 10 20 30 50), Revive.
class AchievementTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would run on a scene that failed to load.
    if (HasFatalFailure()) return;
    screen = game->achievement.get();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->tasks.size(), 7u);
  }
  TaskBar& Row(const std::string& name) {
    for (const Ref<TaskBar>& t : screen->tasks)
      if (t->gameObject().name == name) return *t;
    // A fatal assertion needs a void function, so a missing name is recorded as a plain failure
    // and the front row stands in to satisfy the reference.
    ADD_FAILURE() << name << " is not in the list";
    return *screen->tasks.front();
  }
  static float Height(const Achievement& a) {
    return a.panel->gameObject().GetComponent<RectTransform>()->sizeDelta.y;
  }
  static Vec2 At(const Component& c) {
    return c.gameObject().GetComponent<RectTransform>()->anchoredPosition;
  }
  // Opened, the bars settled.
  void Open() {
    screen->Show();
    rt.Advance(1.f);
  }
  // The collect button pressed, the gems landed, the row gone and back.
  void Collect(TaskBar& row) {
    row.buttonMoney->onClick.Invoke();
    rt.Advance(3.f);
  }
  // A screen of its own with `rows` rows, started.
  Achievement* Build(int rows) {
    GameObject* holder = GameObject::Create("Holder");
    // Nothing under an inactive holder starts yet. The panel, points and tasks are therefore all
    // in place before the holder is switched on at the end; started earlier, the screen would see
    // empty lists.
    holder->SetActive(false);
    GameObject* object = GameObject::Create("Screen", &holder->transform());
    auto* a = object->AddComponent<Achievement>();
    GameObject* panel = GameObject::Create("Panel", &object->transform());
    panel->AddComponent<RectTransform>()->sizeDelta = Vec2(860.f, 1000.f);
    a->panel = &panel->transform();
    for (int i = 0; i < rows; ++i) {
      // The row count is part of the name, so screens built one after another in the same test
      // share no row names. Stored progress is looked up by names like these.
      const std::string name = "Row" + std::to_string(rows) + "_" + std::to_string(i);
      a->taskPoints.emplace_back(
          GameObject::Create("Point", &panel->transform())->AddComponent<RectTransform>());
      GameObject* row = GameObject::Create(name, &panel->transform());
      row->AddComponent<RectTransform>();
      auto* task = row->AddComponent<TaskBar>();
      task->type = TaskType::Boss;
      task->values = {1};
      task->rewards = {5};
      a->tasks.emplace_back(task);
    }
    holder->SetActive(true);
    rt.StepFrames(1);
    return a;
  }
  Achievement* screen = nullptr;
};

// The counter of creatures is the collection's count: the starter alone on the first world,
// whatever the slots' flags say, then every unlocked slot.
TEST_F(AchievementTest, TheNewCreatureRowIsRestoredFromTheCollectionsCount) {
  ASSERT_NE(game->creatures, nullptr);
  TaskBar& newskin = Row("Newskin");
  auto slot = [&](const std::string& name) -> CreatureButton& {
    for (const Ref<CreatureButton>& s : game->creatures->creatures)
      if (s->gameObject().name == name) return *s;
    ADD_FAILURE() << "no slot " << name;
    return *game->creatures->creatures.front();
  };
  // Starting from zero shows that the restore itself raises the counter.
  Data::Set(keys::TaskValue("Newskin"), 0);
  slot("Newt").SetUnlocked(false);  // not yet written on a first run
  slot("Golden").SetUnlocked(true);
  slot("Scorpling").SetUnlocked(true);
  Data::SetWorld(0);
  screen->RestoreTasks();
  EXPECT_EQ(newskin.value(), 1);
  Data::SetWorld(4);
  screen->RestoreTasks();
  // Newt was locked above, so past the first world the two unlocked slots are Golden and
  // Scorpling.
  EXPECT_EQ(newskin.value(), 2);
}

TEST_F(AchievementTest, TheMaxlevelRowKeepsTheHighestLevelUpToItsLastTarget) {
  struct Report {
    int level, counter;
  };
  // The reports run in order against the same row: 40 leaves the 600 standing, 2400 raises it, and
  // 90000 is cut to the last target, 25000.
  for (const Report& r :
       {Report{600, 600}, Report{40, 600}, Report{2400, 2400}, Report{90000, 25000}}) {
    Achievement::AddValue(r.level, TaskType::Maxlevel);
    EXPECT_EQ(Row("Maxlevel").value(), r.counter) << r.level;
  }
  EXPECT_TRUE(screen->CheckIsReady());
  EXPECT_TRUE(upgrade->achievement->annotation->enabled()) << "the badge follows the reports";
}

TEST_F(AchievementTest, ThePanelIsTwoHundredARowPlus150Within550And1650) {
  EXPECT_FLOAT_EQ(Height(*screen), 1550.f) << "the seven shipped rows";
  struct Case {
    int rows;
    float height;
  };
  // One row would need 350 and two exactly 550, so both get the minimum. Three give 3 * 200 + 150
  // = 750, while eight would give 1750 and nine 1950, both cut to 1650.
  for (const Case& c :
       {Case{1, 550.f}, Case{2, 550.f}, Case{3, 750.f}, Case{8, 1650.f}, Case{9, 1650.f}})
    EXPECT_FLOAT_EQ(Height(*Build(c.rows)), c.height) << c.rows;
}

TEST_F(AchievementTest, ACounterPastSeveralTargetsReadiesThemOneCollectAtATime) {
  // Twelve passes the targets 1, 3 and 10 but not 25, so three tiers can be collected before the
  // row has to wait again.
  Achievement::AddValue(12, TaskType::Boss);
  TaskBar& boss = Row("Boss");
  Open();
  EXPECT_EQ(boss.valueLabel->text, "1/1");
  EXPECT_TRUE(Shown(boss.buttonMoney.get()));
  EXPECT_FALSE(Shown(boss.amountText.get()));

  boss.buttonMoney->onClick.Invoke();
  // No time passes between the presses, so the second one arrives while the first is still being
  // paid out.
  boss.buttonMoney->onClick.Invoke();
  rt.Advance(3.f);
  EXPECT_EQ(gems().value(), 10 + 5) << "pressed twice, paid once";
  EXPECT_EQ(boss.index(), 1);
  EXPECT_EQ(Reported("Gems:Achievement:Boss:World000"), 5.0);
  // Collecting moves the row to the end of the list, and its position follows: index 6 is the last
  // of the seven points.
  ASSERT_EQ(screen->tasks.back().get(), &boss) << "back at the bottom";
  EXPECT_EQ(At(boss), screen->taskPoints[6]->anchoredPosition);
  EXPECT_FLOAT_EQ(boss.transform().localScale().x, 1.f);
  EXPECT_EQ(boss.valueLabel->text, "3/3");
  EXPECT_TRUE(Shown(boss.buttonMoney.get())) << "the next tier is ready at once";

  Collect(boss);
  EXPECT_EQ(boss.index(), 2);
  EXPECT_EQ(boss.valueLabel->text, "10/10");
  Collect(boss);
  EXPECT_EQ(boss.index(), 3);
  EXPECT_EQ(boss.valueLabel->text, "12/25");
  EXPECT_FALSE(Shown(boss.buttonMoney.get()));
  EXPECT_TRUE(Shown(boss.amountText.get()));
  EXPECT_EQ(boss.amount->text, "<sprite=1>30");
  EXPECT_EQ(gems().value(), 10 + 5 + 10 + 20);
}

TEST_F(AchievementTest, TheLastTierSlidesOutForGoodAndThePanelShrinksOnClose) {
  // Index 3 is the last of the four Newskin tiers, with target 8 and a reward of 50.
  Data::Set(keys::TaskIndex("Newskin"), 3);
  Row("Newskin").SetValue(8);
  Open();
  // The reference is taken before collecting, because the finished row leaves the list and Row()
  // could no longer find it.
  TaskBar& newskin = Row("Newskin");
  Collect(newskin);
  EXPECT_EQ(gems().value(), 10 + 50);
  EXPECT_EQ(screen->tasks.size(), 6u);
  EXPECT_GE(At(newskin).x, 2000.f) << "out of view";
  Achievement::AddValue(1, TaskType::Newskin);
  EXPECT_EQ(newskin.value(), 8) << "a report for a finished row is ignored";
  EXPECT_FLOAT_EQ(Height(*screen), 1550.f) << "until the screen closes";
  screen->Hide();
  rt.Advance(0.3f);
  EXPECT_FALSE(screen->shown());
  EXPECT_FLOAT_EQ(Height(*screen), 6 * 200.f + 150.f);
}

TEST_F(AchievementTest, ABarFillsFromThePreviousTarget) {
  Data::Set(keys::TaskIndex("Boss"), 1);  // tier 1 → 3
  TaskBar& boss = Row("Boss");
  struct Case {
    int counter;
    float fill;
  };
  // The fill is the share of the way from the previous target to the current one, (counter - 1) /
  // (3 - 1) here: a counter of 2 gives 0.5, not 2/3.
  for (const Case& c : {Case{1, 0.f}, Case{2, 0.5f}, Case{3, 1.f}}) {
    boss.SetValue(c.counter);
    boss.UpdateTask();
    rt.Advance(0.8f);
    EXPECT_NEAR(boss.progress->fillAmount, c.fill, 1e-4f) << c.counter;
  }
}

}  // namespace
}  // namespace hatch
