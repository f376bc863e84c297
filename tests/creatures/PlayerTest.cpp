/*
 * Runs the shipped scene on simulated time and follows the player from egg to play, death, revival
 * and pause, along with steering, eating, boss contact and evolution. Most tests call Hatch first,
 * because the player is not enabled until play has started and the camera has settled; they then
 * act on the player and read the outcome from its state, the screens, the stored values or the
 * recorded analytics events. Time has to be advanced explicitly, so delayed effects can be checked
 * just before and just after they are due.
 */
#include <gtest/gtest.h>
#include <optional>

#include <functional>
#include <string>
#include <vector>

#include <algorithm>
#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Creature.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "screens/Achievement.h"
#include "screens/AdBonus.h"
#include "screens/BossFight.h"
#include "screens/Fail.h"
#include "screens/Upgrade.h"
#include "services/Analytics.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/RecordedEvents.h"
#include "tests/support/ShippedScene.h"
#include "world/World.h"

namespace hatch {
namespace {

// The shipped scene and templates: the game builds the player in its egg on the first
// frame; tests hatch it by starting play as the play button does.
class PlayerTest : public testing::ShippedScene {
 protected:
  void SetUp() override {
    // The recorder starts before the scene is set up, so events sent while the scene loads are
    // caught as well.
    recorded_.emplace([this](const StoredEvent& e) { events.push_back(e.name); });
    ShippedScene::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be checked
    // here before the game is touched.
    if (HasFatalFailure()) return;
    ASSERT_NE(Game::active()->player, nullptr);
  }
  void TearDown() override {
    recorded_.reset();
    ShippedScene::TearDown();
  }
  Game& game() { return *Game::active(); }
  Player& player() { return *game().player; }
  // The assertion inside returns only from this helper; a test that calls it carries on even when
  // hatching failed.
  void Hatch() {
    game().Play();
    rt.Advance(2.5f);  // the burst at 1 s, then the camera's 1 s pull-back
    ASSERT_TRUE(player().enabled());
  }
  // An enemy-team character of `level`, standing at `at`.
  Enemy& MakeEnemy(int level, bool isBoss, const Vec3& at) {
    // The template comes with a plain Character. Its level and body references are handed to a new
    // Enemy on the same object before the Character is destroyed, so that one object does not end
    // up with two characters.
    GameObject* object = Instantiate(*Templates::Get("creatures/character"));
    object->transform().SetPosition(at);
    Character* templ = object->GetComponent<Character>();
    auto* enemy = object->AddComponent<Enemy>();
    enemy->level = templ->level;
    enemy->body = templ->body;
    enemy->isBoss = isBoss;
    ::hatch::Destroy(templ);
    enemy->Initialize(*game().creatureTemplates[0]);
    // Set after Initialize, so that the requested level is the last one written.
    enemy->level->Set(level);
    return *enemy;
  }

  std::vector<std::string> events;
  // Declared after events and therefore destroyed before it: the callback appends to that vector
  // and must not outlive it.
  std::optional<RecordedEvents> recorded_;
};

TEST_F(PlayerTest, HatchingTakesTheTotalsOfTheThreeUpgradeTracks) {
  struct Case {
    const char* name;
    int level, damage, food;  // stored track values
    int levelBonus;           // granted by collected creatures
  };
  // Both rows hatch at level 5, once as 5 + 0 and once as 3 + 2, so the second shows that the
  // bonus is added to the stored level.
  const Case cases[] = {{"stored", 5, 7, 2, 0}, {"with a bonus", 3, 1, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.SetInt("Level", c.level);
    store.SetInt("LevelBonus", c.levelBonus);
    store.SetInt("Damage", c.damage);
    store.SetInt("Food", c.food);
    // The store was written directly, behind Data's back; without this call Data could go on
    // answering with values it cached earlier.
    Data::ForgetCaches();
    game().SetCreature();
    // On the second pass this also shows that the 5 from the first hatching has not carried over.
    EXPECT_EQ(player().startLevel, 1) << "the template's until play starts";
    Hatch();
    EXPECT_EQ(player().startLevel, c.level + c.levelBonus);
    EXPECT_EQ(player().level->value(), c.level + c.levelBonus);
    EXPECT_EQ(player().damage, c.damage);
    EXPECT_EQ(player().food, c.food);
  }
}

TEST_F(PlayerTest, TheEggShowsTheTracksAndAPurchaseOfLevelOnlyPunchesIt) {
  Egg& egg = *player().egg;
  // Counts the slots whose object is active; each true adds one.
  auto shown = [](const std::vector<Ref<MeshRenderer>>& slots) {
    int n = 0;
    for (const Ref<MeshRenderer>& slot : slots) n += slot->gameObject().activeSelf();
    return n;
  };
  EXPECT_EQ(shown(egg.damages), 3);  // the shipped damage track starts at 4
  EXPECT_EQ(shown(egg.foods), 2);    // and food at 3
  rt.Advance(1.f);
  player().SetEgg(9, UpgradeType::Level);
  EXPECT_EQ(shown(egg.damages), 3);
  EXPECT_EQ(shown(egg.foods), 2);
  Frame();
  EXPECT_NE(egg.model->localScale(), Vec3(1.f)) << "punched";
  // The argument is the track's value, not the number of shapes. One fewer than the value is
  // shown: 6 gives 5 here, and 5 gives 4 for food.
  player().SetEgg(6, UpgradeType::Damage);
  player().SetEgg(5, UpgradeType::Food);
  EXPECT_EQ(shown(egg.damages), 5);
  EXPECT_EQ(shown(egg.foods), 4);
}

TEST_F(PlayerTest, TheStickXSteersWorldXAndTheStickYWorldZ) {
  Hatch();
  struct Case {
    Vec2 drag;  // pixels, beyond the stick's radius
    Vec3 direction;
  };
  // The radius is 200 pixels, so 400 is cut to 1 and 50 gives 0.25. The diagonal drag is about 424
  // long and is cut to unit length, leaving 0.7071 on each axis.
  const Case cases[] = {{{400.f, 0.f}, {1.f, 0.f, 0.f}},
                        {{0.f, 400.f}, {0.f, 0.f, 1.f}},
                        {{-300.f, -300.f}, {-0.7071f, 0.f, -0.7071f}},
                        {{50.f, 0.f}, {0.25f, 0.f, 0.f}}};  // a quarter of the radius
  const Vec2 finger{540.f, 700.f};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drag.x << ", " << c.drag.y);
    // Touching and dragging take separate frames, so the stick first gets its origin at the finger
    // and then measures the drag from there.
    Frame([&] { input.TouchDown(1, finger); });
    Frame([&] { input.TouchMove(1, finger + c.drag); });
    testing::ExpectNear(player().direction, c.direction, 1e-3f);
    Frame();
    // The camera leads the body by 0.3 s of its travel.
    testing::ExpectNear(player().viewTarget->position(),
                        player().transform().position() + player().body->velocity() * 0.3f, 1e-4f);
    // Releasing the same touch brings the direction back to zero, so the next case starts with a
    // fresh press.
    Frame([&] { input.TouchUp(1, finger + c.drag); });
    testing::ExpectNear(player().direction, Vec3(0.f));
  }
}

TEST_F(PlayerTest, DeathFreezesUntilReviveAndReviveRegrowsThenPlays) {
  Hatch();
  Player& p = player();
  p.Kill();
  EXPECT_FALSE(p.alive);
  EXPECT_FALSE(p.canActivate);
  EXPECT_TRUE(game().lastIsFail);
  EXPECT_TRUE(game().fail->shown());
  // The distance from the first fail report to the end counts the report itself plus three more. A
  // missing report would give 0.
  EXPECT_EQ(events.end() - std::find(events.begin(), events.end(), "Fail:Level:World000"), 4)
      << "the fail report and its three measures follow";
  rt.Advance(1.f);
  EXPECT_FALSE(Control::stick());

  // Dying left the object inactive, so it is switched on by hand to show that Toggle itself
  // refuses. It is switched off again so that Revive has to do the activating.
  p.gameObject().SetActive(true);
  p.Toggle(true);  // refused: dead and not revived
  EXPECT_FALSE(p.enabled());
  EXPECT_TRUE(p.body->isKinematic);
  p.gameObject().SetActive(false);

  // Starting from zero scale makes the regrowth visible: Revive sets alive at once, but control
  // returns only when the body is back to full size.
  p.transform().SetLocalScale(Vec3(0.f));  // swallowed by whoever ate it
  p.Revive();
  EXPECT_TRUE(p.alive);
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_FALSE(p.enabled()) << "still regrowing";
  rt.Advance(0.55f);
  testing::ExpectNear(p.transform().localScale(), Vec3(1.f));
  EXPECT_TRUE(p.enabled());
  EXPECT_FALSE(p.body->isKinematic);
  EXPECT_TRUE(p.body->detectCollisions);
  EXPECT_FALSE(game().world->enemiesAreActive) << "the enemies wait a second longer";
  rt.Advance(1.05f);
  EXPECT_TRUE(game().world->enemiesAreActive);
}

TEST_F(PlayerTest, PauseFreezesThePlayerAndUnpauseReleasesIt) {
  Hatch();
  game().Pause();
  EXPECT_FALSE(player().enabled());
  EXPECT_TRUE(player().body->isKinematic);
  EXPECT_FALSE(game().world->enemiesAreActive);
  game().Unpause();
  EXPECT_TRUE(player().enabled());
  EXPECT_TRUE(game().world->enemiesAreActive);
  rt.Advance(0.5f);
  EXPECT_TRUE(Control::stick());
}

TEST_F(PlayerTest, EatingAnEnemyAsksForTheAdBonusASecondLaterInRealTime) {
  struct Case {
    const char* name;
    bool isBoss;
    bool popupBusy;    // a busy popup ignores the request: the pause stays
    bool pausedAfter;  // the player is frozen once the second is up
  };
  const Case cases[] = {{"no interstitial due", false, false, false},
                        {"popup busy", false, true, true},
                        {"the boss", true, true, false}};
  Hatch();
  // After 0.9 real seconds 1.8 scaled seconds have passed, so a wait on scaled time would already
  // have frozen the player at the first check.
  Time::SetTimeScale(2.f);  // a scaled wait would be over at half a real second
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An enabled canvas stands for a popup that is already open.
    game().adBonus->canvas->SetEnabled(c.popupBusy);
    Enemy& prey = MakeEnemy(1, c.isBoss, Vec3(20.f, 0.f, 0.f));
    const int before = player().level->value();
    player().Eat(prey);
    rt.Advance(0.9f);
    EXPECT_TRUE(player().enabled()) << "not before the second is up";
    rt.Advance(0.2f);
    EXPECT_EQ(player().level->value(), before + 1) << "swallowed whole";
    EXPECT_FALSE(prey.alive);
    EXPECT_EQ(!player().enabled(), c.pausedAfter);
    // Frees the popup and lifts any pause, since the next case expects an enabled player 0.9
    // seconds in.
    game().adBonus->canvas->SetEnabled(false);
    game().Unpause();
  }
}

TEST_F(PlayerTest, TouchingTheBossOpensTheBossFightInsteadOfABite) {
  Hatch();
  // Both enemies are level 1, so the boss flag, not strength, decides between a fight screen and a
  // bite.
  Enemy& boss = MakeEnemy(1, true, Vec3(20.f, 0.f, 0.f));
  Enemy& plain = MakeEnemy(1, false, Vec3(-20.f, 0.f, 0.f));
  EXPECT_FALSE(game().bossFight->shown());
  EXPECT_FALSE(player().TryAttack(boss));
  EXPECT_FALSE(player().isAttacking);
  EXPECT_TRUE(game().bossFight->shown());
  EXPECT_TRUE(player().TryAttack(plain)) << "an ordinary enemy of its level is bitten";
}

TEST_F(PlayerTest, EveryEvolutionStepIsReportedAndPlaysTheEffect) {
  Hatch();
  const int index = player().creature->index;
  player().creature->Evolve(true);
  EXPECT_NE(std::find(events.begin(), events.end(), "Evolve:Index:World000"), events.end());
  EXPECT_EQ(player().creature->index, index + 1);
  EXPECT_TRUE(player().evolveEffect->isPlaying());
}

TEST_F(PlayerTest, TheMaxlevelRowKeepsTheHighestLevelReached) {
  GameObject* row = GameObject::Create("MaxlevelTask");
  auto* task = row->AddComponent<TaskBar>();
  task->type = TaskType::Maxlevel;
  task->values = {5, 10};
  // The row is installed before hatching so that it is in place for the level changes that follow.
  game().achievement->tasks = {task};  // the only row
  Hatch();
  struct Step {
    int delta, stored;
  };
  // From level 1 the steps lead to 7, 4 and 24. The stored value rises to 7, does not fall with
  // the level, and stops at 10, the last of the row's values.
  for (const Step& s : {Step{6, 7}, Step{-3, 7}, Step{20, 10}}) {
    player().level->Add(s.delta);
    // The key is the row object's name followed by "value"; the default of -1 tells a missing
    // entry from a stored one.
    EXPECT_EQ(store.GetInt("MaxlevelTaskvalue", -1), s.stored) << s.delta;
  }
}

}  // namespace
}  // namespace hatch
