// The HUD root, its enemy entries and their off-screen arrows, on a small scene: an
// orthographic main camera showing 100 px per unit on a 1080 x 1920 screen (world (x, y, 0)
// lands on pixel (540 + 100x, 960 + 100y) at depth 10), a stick canvas at half scale, a game
// with a player at the origin, and a HUD of three entries and a boss entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "core/Game.h"
#include "core/Localization.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "hud/EnemyUI.h"
#include "hud/Info.h"
#include "hud/Mark.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Currency.h"
#include "screens/Settings.h"
#include "tests/support/ExpectNear.h"

namespace hatch {
namespace {

using testing::ExpectNear;

// Distinct from each other and from kUnset, so an icon's colour tells which state painted it last.
const Color kAlive{0.f, 1.f, 0.f, 1.f};
const Color kDead{0.2f, 0.2f, 0.2f, 1.f};
const Color kUnset{1.f, 0.f, 1.f, 1.f};  // what the icons show before they are bound
// Ordinary entries built by hand; the boss entry comes on top of these.
constexpr int kEntries = 3;

class HudTest : public ::testing::Test {
 protected:
  // Builds the scene from the bottom up, since Game needs the player and the HUD. Objects that
  // must wake with their references set are kept inactive until they are wired.
  HudTest() {
    // Cached data and the Localization instance are static. They are dropped here and again in the
    // destructor, so no test sees what another one left behind.
    Data::ForgetCaches();
    Localization::SetInstance(nullptr);
    rt.loop().Get<ScreenState>().SetSize(1080, 1920);

    GameObject* eye = GameObject::Create("Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition(Vec3(0.f, 0.f, -10.f));
    camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the visible height: 19.2 units over 1920 pixels gives the 100 pixels a unit that the
    // expected positions rely on.
    camera->orthographicSize = 9.6f;

    GameObject* stick = GameObject::Create("Stick");
    stick->SetActive(false);
    Canvas* stickCanvas = stick->AddComponent<Canvas>();
    stickCanvas->referenceResolution = {2160.f, 3840.f};  // half scale: 2 units a pixel
    stick->AddComponent<Control>()->canvas = stickCanvas;
    stick->SetActive(true);

    player = GameObject::Create("Player")->AddComponent<Player>();
    BuildInfo();
    GameObject* hub = GameObject::Create("Game");
    hub->SetActive(false);
    game = hub->AddComponent<Game>();
    game->player = player;
    game->info = info;
    hub->SetActive(true);
    rt.Step();
  }
  ~HudTest() override {
    Localization::SetInstance(nullptr);
    Data::ForgetCaches();
  }

  // Info stays inactive until the last line, so it and its entries wake with their references in
  // place.
  void BuildInfo() {
    GameObject* root = GameObject::Create("Info");
    root->SetActive(false);
    info = root->AddComponent<Info>();
    info->alive = kAlive;
    info->dead = kDead;
    GameObject* caption = GameObject::Create("Caption", &root->transform());
    info->worldIndex = caption->AddComponent<Label>();
    GameObject* top = GameObject::Create("Top", &root->transform());
    // The caption's final place, well away from the 550 it pops up at, so the caption test can
    // tell the two apart.
    top->transform().SetPosition(Vec3(0.f, 800.f, 0.f));
    info->worldTop = top->AddComponent<RectTransform>();
    // Must be set before the entries are made, because MakeEntry parents them to it.
    info->enemiesPanel = &GameObject::Create("Enemies", &root->transform())->transform();
    for (int i = 0; i < kEntries; ++i)
      info->enemyUIs.push_back(MakeEntry("Entry" + std::to_string(i)));
    info->bossUI = MakeEntry("Boss");
    root->SetActive(true);
  }
  // Makes a holder with two children, the icon and the mark. The mark has a canvas of its own,
  // whose enabled state tells whether the arrow is drawn.
  EnemyUI* MakeEntry(const std::string& name) {
    GameObject* holder = GameObject::Create(name, info->enemiesPanel.get());
    auto* entry = holder->AddComponent<EnemyUI>();
    entry->panel = GameObject::Create("Icon", &holder->transform())->AddComponent<Image>();
    entry->panel->color = kUnset;
    GameObject* pointer = GameObject::Create("Mark", &holder->transform());
    auto* mark = pointer->AddComponent<Mark>();
    mark->canvas = pointer->AddComponent<Canvas>();
    mark->arrow = &GameObject::Create("Arrow", &pointer->transform())->transform();
    entry->mark = mark;
    return entry;
  }
  Enemy* MakeEnemy(const Vec3& at = Vec3(0.f)) {
    GameObject* object = GameObject::Create("Enemy");
    object->transform().SetPosition(at);
    return object->AddComponent<Enemy>();
  }
  std::vector<Ref<Enemy>> MakeEnemies(int count) {
    std::vector<Ref<Enemy>> list;
    for (int i = 0; i < count; ++i) list.push_back(MakeEnemy());
    return list;
  }
  // Entry 0 bound to a fresh enemy at `at`, beside a boss.
  Enemy& BindOne(const Vec3& at = Vec3(0.f)) {
    Enemy* enemy = MakeEnemy(at);
    // SetEnemies gives the last enemy to the boss entry, so a list of one would leave entry 0
    // hidden. The second enemy is there to take that place.
    info->SetEnemies({enemy, MakeEnemy()});
    return *enemy;
  }
  EnemyUI& entry(int i) { return *info->enemyUIs[static_cast<std::size_t>(i)]; }
  Mark& mark(int i) { return *entry(i).mark; }

  LogCapture log;  // the unwired stick reports itself
  // The order of these members matters. The store is in place before the constructor body builds
  // the scene, and since members are destroyed in reverse, the runtime goes before the store and
  // the log.
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  Camera* camera = nullptr;
  Player* player = nullptr;
  Game* game = nullptr;
  Info* info = nullptr;
};

// ---- the enemies panel ----------------------------------------------------------

TEST_F(HudTest, EntriesShowForTheOrdinaryEnemiesAndTheBossEntryTakesTheLast) {
  // The last enemy belongs to the boss entry, so entry i shows when i < count - 1. One enemy shows
  // no ordinary entry, three show entries 0 and 1, and four fill all three.
  for (int count : {1, 3, kEntries + 1}) {
    SCOPED_TRACE(std::to_string(count) + " enemies");
    // Wipes the colour of the round before, which would otherwise pass for a fresh kAlive.
    for (int i = 0; i < kEntries; ++i) entry(i).panel->color = kUnset;
    const std::vector<Ref<Enemy>> list = MakeEnemies(count);
    info->SetEnemies(list);
    for (int i = 0; i < kEntries; ++i) {
      const bool ordinary = i < count - 1;
      EXPECT_EQ(entry(i).panel->gameObject().activeSelf(), ordinary) << "entry " << i;
      if (ordinary) {
        EXPECT_EQ(entry(i).enemy.get(), list[static_cast<std::size_t>(i)].get()) << i;
        EXPECT_EQ(entry(i).panel->color, kAlive) << i;
      }
    }
    EXPECT_EQ(info->bossUI->enemy.get(), list.back().get());
    EXPECT_EQ(info->bossUI->panel->color, kAlive);
  }
}

TEST_F(HudTest, AWorldWithMoreEnemiesThanEntriesGetsAnEntryAndAnArrowForEachOne) {
  // 3 * 3 + 2 = 11 enemies: ten for ordinary entries, of which seven have to be added to the three
  // built by hand, and one for the boss entry.
  const int count = 3 * kEntries + 2;  // two further rows, the last one short
  const std::vector<Ref<Enemy>> list = MakeEnemies(count);
  info->SetEnemies(list);
  ASSERT_EQ(info->enemyUIs.size(), static_cast<std::size_t>(count - 1));
  for (int i = 0; i < count - 1; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_TRUE(entry(i).panel->gameObject().activeSelf());
    EXPECT_EQ(entry(i).enemy.get(), list[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(entry(i).panel->color, kAlive);
    ASSERT_NE(entry(i).mark, nullptr);
    // A copy that kept the mark of its source would leave two enemies sharing one arrow.
    for (int j = 0; j < i; ++j) EXPECT_NE(entry(i).mark.get(), entry(j).mark.get()) << j;
  }
  // A copied entry hears its own enemy only.
  const int last = count - 2;
  // Index 9, the last ordinary enemy; index 10 is the boss.
  Enemy& enemy = *list[static_cast<std::size_t>(last)];
  enemy.onChase.Invoke();
  enemy.onKill.Invoke(&enemy);
  EXPECT_EQ(entry(last).panel->color, kDead);
  // 9 % 3 = 0, so entry 0 must keep its colour when its copy's enemy dies.
  EXPECT_EQ(entry(last % kEntries).panel->color, kAlive) << "the entry it was copied from";
  // A smaller world after it hides the extra entries again.
  info->SetEnemies(MakeEnemies(2));
  // The list does not shrink: added entries are kept and hidden. With two enemies only entry 0
  // stays in use, hence the loop from 1.
  EXPECT_EQ(info->enemyUIs.size(), static_cast<std::size_t>(count - 1));
  for (int i = 1; i < count - 1; ++i) EXPECT_FALSE(entry(i).panel->gameObject().activeSelf()) << i;
}

TEST_F(HudTest, TheFirstChaseShowsTheArrowAndLaterOnesAreNotHeard) {
  // 20 units up is pixel 960 + 2000 = 2960, far above the 1920 high screen.
  Enemy& enemy = BindOne(Vec3(0.f, 20.f, 0.f));
  EXPECT_FALSE(mark(0).running()) << "hidden when bound";
  enemy.onChase.Invoke();
  EXPECT_TRUE(mark(0).running());
  EXPECT_EQ(mark(0).target.get(), &enemy);
  // Hidden by hand, so that a second chase, if it were still heard, would show up as a running
  // mark.
  mark(0).Hide();
  enemy.onChase.Invoke();
  EXPECT_FALSE(mark(0).running());
  EXPECT_EQ(enemy.onChase.listenerCount(), 0);
}

TEST_F(HudTest, ABoundEntryNoLongerHearsTheEnemyItWasBoundToBefore) {
  Enemy& before = BindOne(Vec3(0.f, 20.f, 0.f));
  BindOne();
  // The earlier enemy is still alive in the scene, so its events do fire; they must find no
  // listener from entry 0.
  before.onChase.Invoke();
  before.onKill.Invoke(&before);
  EXPECT_FALSE(mark(0).running());
  EXPECT_EQ(entry(0).panel->color, kAlive);
  EXPECT_EQ(before.onKill.listenerCount(), 0);
}

TEST_F(HudTest, AKillPaintsTheIconDeadWithAPunchAndHidesTheArrow) {
  Enemy& enemy = BindOne(Vec3(0.f, 20.f, 0.f));
  enemy.onChase.Invoke();
  // The chase starts the mark, but its canvas is checked after a frame, when the arrow has been
  // placed.
  rt.Step();
  ASSERT_TRUE(mark(0).canvas->enabled()) << "off screen: drawn";
  enemy.onKill.Invoke(&enemy);
  EXPECT_FALSE(mark(0).running());
  EXPECT_FALSE(mark(0).canvas->enabled());
  EXPECT_EQ(mark(0).transform().localScale(), Vec3(1.f)) << "the pulse ends at rest";
  EXPECT_EQ(entry(0).panel->color, kDead);
  Transform& icon = entry(0).panel->transform();
  // Two looks at the punch: 0.1 s in, the icon is visibly enlarged, and at 0.35 s in all it is
  // back at its own size.
  rt.Advance(0.1f);
  EXPECT_GT(icon.localScale().x, 1.05f) << "punched";
  rt.Advance(0.25f);
  ExpectNear(icon.localScale(), Vec3(1.f));
  enemy.onChase.Invoke();
  EXPECT_FALSE(mark(0).running()) << "a dead enemy's chase is not heard";
}

// ---- the off-screen arrow -------------------------------------------------------

TEST_F(HudTest, TheArrowSitsOnThePaddedRectangleAndPointsFromTheCentre) {
  // Confirms the mapping that the table's numbers are worked out from.
  ASSERT_EQ(camera->WorldToScreenPoint(Vec3(1.f, 2.f, 0.f)), Vec3(640.f, 1160.f, 10.f));
  // The padded rectangle runs from 100 to 980 across and 300 to 1820 up, and the enemy's point is
  // raised 125 pixels first. Left of the padding, (40, 960) becomes (40, 1085) and is clamped to
  // (100, 1085). Taken from the centre and doubled for the stick canvas that is (-880, 250), with
  // depth 10 doubled to 20.
  const struct {
    const char* name;
    Vec3 playerAt, enemyAt;
    bool drawn;
    float angle;  // angleTarget: 180 while hidden
    Vec3 local;   // the mark's place on the stick canvas (half scale), when drawn
  } cases[] = {
      {"on screen", {0, 0, 0}, {2, 3, 0}, false, 180.f, {}},
      {"raised to 5 px below the top padding", {0, 0, 0}, {0, 7.3f, 0}, false, 180.f, {}},
      // 1710 px up, raised to 1835: past the top edge at 1820.
      {"raised past the top padding", {0, 0, 0}, {0, 7.5f, 0}, true, 0.65478f, {0, 1720, 20}},
      {"below the bottom padding", {0, 0, 0}, {3, -8, 0}, true, -156.0257f, {600, -1320, 20}},
      {"left of the left padding", {0, 0, 0}, {-5, 0, 0}, true, 75.96645f, {-880, 250, 20}},
      // 28 units away: pointed at where it stands.
      {"near, off screen", {0, -8, 0}, {20, 12, 0}, true, -56.47586f, {880, 1720, 20}},
      // 57 units away: through the point 30 units toward it, (21.2, 13.2); the enemy itself
      // would give -50.26.
      {"far", {0, -8, 0}, {40, 32, 0}, true, -55.71405f, {880, 1720, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->transform().SetPosition(c.playerAt);
    Enemy& enemy = BindOne(c.enemyAt);
    enemy.onChase.Invoke();
    rt.Step();
    // Running and drawn are separate: a mark whose enemy is on screen keeps running with its
    // canvas off.
    EXPECT_TRUE(mark(0).running());
    EXPECT_EQ(mark(0).canvas->enabled(), c.drawn);
    // The angle from straight up, positive to the left, is taken from the raised point before
    // clamping, with depth counted. An enemy straight above gives (0, 875, 10) from the centre, so
    // atan(10 / 875) = 0.65478 degrees and not 0; the left row gives (-500, 125, 10), which is
    // 75.97.
    EXPECT_NEAR(mark(0).angleTarget, c.angle, 1e-3f);
    if (c.drawn) ExpectNear(mark(0).transform().localPosition(), c.local, 1e-2f);
  }
}

TEST_F(HudTest, TheArrowTurnsTowardTheEnemyAndPulsesWhileRunning) {
  Enemy& enemy = BindOne(Vec3(-5.f, 0.f, 0.f));
  enemy.onChase.Invoke();
  rt.Advance(0.125f);
  EXPECT_GT(mark(0).transform().localScale().x, 1.05f);
  rt.Advance(1.f);
  // The same enemy position as the left row of the table, so the same angle. The arrow itself may
  // be 0.05 off, where angleTarget is held to 0.001.
  EXPECT_NEAR(mark(0).arrow->localEulerAngles().z, 75.96645f, 0.05f);
  const Mark& m = mark(0);
  // Left, bottom, width and height: 100 + 880 = 980 and 300 + 1520 = 1820. The margin is 100
  // pixels at the sides and top and 300 at the bottom.
  EXPECT_EQ(m.rect, Vec4(100.f, 300.f, 880.f, 1520.f));
  EXPECT_EQ(m.center, Vec3(540.f, 960.f, 0.f));
}

TEST_F(HudTest, TheArrowStopsWithoutItsEnemyOrThePlayer) {
  for (bool enemyGoes : {true, false}) {
    SCOPED_TRACE(enemyGoes ? "enemy gone" : "player gone");
    // The player round leaves this null, so wiring it again lets the rounds run in either order.
    game->player = player;
    Enemy& enemy = BindOne(Vec3(0.f, 20.f, 0.f));
    enemy.onChase.Invoke();
    rt.Step();
    ASSERT_TRUE(mark(0).canvas->enabled());
    if (enemyGoes)
      Destroy(&enemy.gameObject());
    else
      game->player = nullptr;
    // Leaves time for the destruction to take effect and for the mark to notice. In the other
    // round the Player object still exists; losing Game's reference to it is enough to stop the
    // arrow.
    rt.StepFrames(2);
    EXPECT_FALSE(mark(0).running());
    EXPECT_FALSE(mark(0).canvas->enabled());
  }
}

// ---- caption, settings, wallets ------------------------------------------------

TEST_F(HudTest, TheCaptionIsTranslatedPopsAndSettlesAtItsTop) {
  Localization* words = GameObject::Create("L10n")->AddComponent<Localization>();
  words->languages = {Language::English, Language::German};
  // Fixes the language to German, so the expected text does not depend on the machine's own.
  words->test = true;
  words->testLanguage = Language::German;
  // The English column serves as the key, and every # is replaced by the number, which is why the
  // German bonus text shows 3 twice.
  words->InitialiseFromText("Where,English,German\nHUD,World #,Welt #\nHUD,Bonus #,Bonus # (#)\n");
  Localization::SetInstance(words);

  // The flag picks the wording: true gives the bonus caption, false the world one.
  info->SetWorldIndex(true, 3);
  EXPECT_EQ(info->worldIndex->text, "Bonus 3 (3)");
  info->SetWorldIndex(false, 12);
  EXPECT_EQ(info->worldIndex->text, "Welt 12");
  Transform& caption = info->worldIndex->transform();
  EXPECT_EQ(caption.localScale(), Vec3(0.f));
  EXPECT_EQ(caption.localPosition(), Vec3(0.f, 550.f, 0.f));
  rt.Advance(0.45f);
  EXPECT_EQ(caption.localScale(), Vec3(0.f)) << "waits half a second";
  // One second in all: the wait is over and the caption has grown to double size, still at 550.
  rt.Advance(0.55f);
  ExpectNear(caption.localScale(), Vec3(2.f), 1e-3f);
  ExpectNear(caption.localPosition(), Vec3(0.f, 550.f, 0.f), 1e-3f);
  // By 1.6 s it has shrunk to normal size and moved up to worldTop. That is compared in world
  // space, since the two are separate objects.
  rt.Advance(0.6f);
  ExpectNear(caption.localScale(), Vec3(1.f), 1e-3f);
  ExpectNear(caption.position(), info->worldTop->transform().position(), 1e-3f);
}

TEST_F(HudTest, TheSettingsButtonOpensTheSettingsPanel) {
  GameObject* screen = GameObject::Create("Settings");
  screen->SetActive(false);
  auto* settings = screen->AddComponent<Settings>();
  settings->canvas = screen->AddComponent<Canvas>();
  screen->SetActive(true);
  game->settings = settings;
  // Makes sure that the button is what opens the panel, not the activation above.
  ASSERT_FALSE(settings->shown());
  info->Settings();
  EXPECT_TRUE(settings->shown());
}

TEST_F(HudTest, ClearShowsTheWalletsAfterAReset) {
  auto wallet = [this](const char* name, int start) {
    GameObject* object = GameObject::Create(name, &info->transform());
    // Start value and label are set while the wallet is inactive, so that it wakes with both.
    object->SetActive(false);
    auto* currency = object->AddComponent<Currency>();
    currency->startValue = start;
    currency->label = GameObject::Create("Label", &object->transform())->AddComponent<Label>();
    object->SetActive(true);
    return currency;
  };
  info->money = wallet("Money", 15);
  info->gems = wallet("Gems", 3);
  info->money->Add(50);
  info->gems->Add(7);
  // 15 + 50: the label has moved off its start value, so finding 15 again later means that it was
  // refreshed.
  ASSERT_EQ(info->money->label->text, "65");
  // Wipes the stored amounts first; the Clear of the HUD then has to bring the labels back to the
  // start values, 15 and 3.
  Data::Clear();
  info->Clear();
  EXPECT_EQ(info->money->label->text, "15");
  EXPECT_EQ(info->gems->label->text, "3");
}

}  // namespace
}  // namespace hatch
