/*
 * Runs the interstitial flow of the shipped scene against a simulated ad network: a request may
 * fade a backdrop in, the ad shows and is closed, a popup grants the money, and the caller's
 * continuation runs. The fixture makes an ad due before each test by letting one load and setting
 * the interstitial timer high. Tests then advance the clock between the stages, since network
 * events reach the game through the pump as frames pass. The last tests cover failing ads, the
 * placeholder's close button and a rewarded ad that never pays.
 */
#include "screens/AdBonus.h"

#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/Sight.h"
#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/device/Device.h"
#include "platform/sdk/AdPump.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedAdView.h"
#include "platform/ui/Image.h"
#include "screens/Achievement.h"
#include "screens/Creatures.h"
#include "screens/Currency.h"
#include "screens/Win.h"
#include "services/Ad.h"
#include "tests/support/ShippedScene.h"

namespace hatch {
namespace {

// A network that always fills, loads at once and lets its ads be closed after a second;
// installed before the scene wakes, so the scene's Ad starts on it.
struct SimulatedAds {
  AdSettings settings = AdSettings::Load(Device::Defaults().textAssets, nullptr);
  SimulatedAdNetwork network{{.initDelay = 0.f, .loadDelay = 0.1f, .countdown = 1.f}, 1};
  // This member comes last because it takes pointers to the two above: they are constructed before
  // it and destroyed after it.
  SdkScope sdk{{.ads = &network, .adSettings = &settings}};
};

// The order of the bases matters. The network is installed before the scene base is constructed
// and outlives it when the fixture is torn down.
class AdScreensTest : public SimulatedAds, public testing::ShippedScene {
 public:
  void SetUp() override {
    ShippedScene::SetUp();
    if (HasFatalFailure()) return;
    game = Game::active();
    bonus = game->adBonus.get();
    ad = Ad::active();
    ASSERT_NE(bonus, nullptr);
    ASSERT_NE(ad, nullptr);
    // Together with the high timer below, this makes an interstitial due from the first world on;
    // the assertion confirms it before a test relies on it.
    ad->interstitialWorld = 0;
    rt.Advance(0.5f);  // initialised and loaded
    ad->interstitialTimer = 1000.f;
    ASSERT_TRUE(ad->HasInterstitial());
    // A fixed reward keeps the money checks independent of the amount set in the scene.
    bonus->reward = 25;
  }

  int money() const { return game->info->money->value(); }
  // Pausing is read off the player component, so a test has to wait until the player has hatched
  // before this means anything.
  bool paused() const { return !game->player->enabled(); }
  // Lets the ad count down, then closes it as the player would.
  void WatchAndClose() {
    // A fatal failure here leaves only this helper; the calling test carries on with its next
    // line.
    ASSERT_NE(network.showing(), nullptr) << "an ad is up";
    // Just over the one second countdown the network is configured with.
    rt.Advance(1.1f);
    ASSERT_TRUE(network.showing()->closable);
    network.Close();
  }

  // The pump needs the loop of the scene base, which exists by the time members are constructed.
  AdPump pump{rt.loop()};
  Game* game = nullptr;
  AdBonus* bonus = nullptr;
  Ad* ad = nullptr;
};

TEST_F(AdScreensTest, AtAWorldLoadTheNextWorldIsBuiltBehindThePopupAndPaidOnceItShrinks) {
  const int before = money();
  game->Load(1);
  rt.Advance(0.5f);  // the cover is up and the ad with it
  EXPECT_EQ(Data::world(), 0) << "nothing is built while the ad is up";
  EXPECT_TRUE(bonus->busy());
  WatchAndClose();
  rt.Step();  // the close reaches the game at the frame's end
  rt.Step();
  EXPECT_EQ(Data::world(), 1) << "built at once after the ad";
  EXPECT_TRUE(bonus->busy()) << "the money popup is still up";
  EXPECT_EQ(bonus->popup->localScale().x, 1.f);
  EXPECT_EQ(bonus->bonusLabel->text, "<sprite=0>25");
  // Even with the two steps above, 1.4 s falls short of the 1.5 s the popup takes; the 0.15 s that
  // follows carries it past.
  rt.Advance(1.4f);
  EXPECT_EQ(money(), before) << "not before the popup has shrunk away";
  rt.Advance(0.15f);
  EXPECT_EQ(money(), before + 25) << "paid 1.5 s after the ad closed";
  EXPECT_FALSE(bonus->busy());
  EXPECT_FALSE(bonus->raycaster->enabled());
}

TEST_F(AdScreensTest, AfterEatingAnEnemyTheGameStaysPausedUntilThePopupHasClosed) {
  game->Play();
  rt.Advance(3.f);  // hatched
  ASSERT_FALSE(paused());
  const int before = money();
  // The caller pauses before the request and leaves it to the continuation to unpause, so a
  // continuation that never ran would leave the game stuck.
  game->Pause();
  int unpaused = 0;
  bonus->Show(
      "Enemy",
      [&] {
        ++unpaused;
        game->Unpause();
      },
      true);
  EXPECT_EQ(network.showing(), nullptr) << "the backdrop fades in first";
  rt.Advance(0.3f);
  EXPECT_EQ(bonus->back->alpha(), 1.f);
  rt.Step();
  WatchAndClose();
  rt.Advance(1.f);
  EXPECT_TRUE(paused()) << "the bonus popup is still up";
  EXPECT_EQ(unpaused, 0);
  rt.Advance(0.4f);
  EXPECT_EQ(unpaused, 1);
  EXPECT_FALSE(paused());
  EXPECT_EQ(money(), before + 25);
  EXPECT_EQ(bonus->back->alpha(), 0.f);
  EXPECT_FALSE(bonus->busy());
  // Extra time in which a second call of the continuation would show up in the count.
  rt.Advance(2.f);
  EXPECT_EQ(unpaused, 1) << "once";
}

// Closing the collection or the achievements offers a due interstitial under the screen's
// placement, once the screen has shrunk away; with interstitialOnClose off it offers none.
TEST_F(AdScreensTest, ClosingTheCollectionOrTheAchievementsOffersAnInterstitial) {
  struct Case {
    const char* place;
    Panel* screen;
    bool onClose;
  };
  const Case cases[] = {{"CloseCreatures", game->creatures.get(), true},
                        {"CloseAchievements", game->achievement.get(), true},
                        {"CloseCreatures", game->creatures.get(), false}};
  // The case with the flag off comes last and reuses the collection, so what differs from the
  // first case is the flag alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.place << (c.onClose ? "" : ", off"));
    ASSERT_NE(c.screen, nullptr);
    Ad::interstitialOnClose = c.onClose;
    // Showing an ad starts the interval again, so the timer is raised anew for each case.
    ad->interstitialTimer = 1000.f;
    c.screen->Show();
    rt.Advance(0.5f);
    c.screen->Hide();
    rt.Advance(0.7f);  // shrunk, then the backdrop's fade
    if (!c.onClose) {
      EXPECT_EQ(network.showing(), nullptr);
      EXPECT_FALSE(bonus->busy());
      continue;
    }
    ASSERT_NE(network.showing(), nullptr);
    EXPECT_EQ(network.showing()->info.placement, c.place);
    WatchAndClose();
    rt.Advance(2.f);
    EXPECT_FALSE(bonus->busy());
    rt.Advance(0.5f);  // the next ad loads
  }
  // The flag is static and outlives the fixture, so it is put back for the tests that follow.
  Ad::interstitialOnClose = true;
}

TEST_F(AdScreensTest, RequestsWhileBusyAreIgnoredAndNoneDueRunsAtOnce) {
  int first = 0, second = 0;
  bonus->Show(
      "CloseCreatures", [&] { ++first; }, true);
  // This request comes while the backdrop is still fading in, the next one after the fade. Both
  // use the same counter, so a zero at the end rules out either continuation.
  bonus->Show(
      "CloseAchievements", [&] { ++second; }, true);
  rt.Advance(0.3f);
  bonus->Show(
      "Enemy", [&] { ++second; }, false);
  rt.Step();
  WatchAndClose();
  rt.Advance(2.f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "a request while busy is ignored, continuation included";
  EXPECT_FALSE(ad->HasInterstitial()) << "the interval starts again";
  bonus->Show(
      "Enemy", [&] { ++second; }, true);
  // Checked without a frame in between: with no interstitial due, the continuation runs inside
  // Show itself.
  EXPECT_EQ(second, 1) << "none due: at once";
  EXPECT_FALSE(bonus->busy());
}

// Judged ready, the interstitial still never shows: the popup ends all the same.
TEST_F(AdScreensTest, AnInterstitialThatFailsOrIsGoneEndsThePopupAllTheSame) {
  struct Case {
    const char* name;
    bool doFade;
    bool spoilFirst;  // before the request, else during the backdrop's fade
    // A plain function pointer accepts only lambdas without captures, which is why the fixture is
    // passed in as an argument.
    void (*spoil)(AdScreensTest&);
  };
  const auto failing = [](AdScreensTest& t) {
    t.network.Configure({.fail = 1.f, .loadDelay = 0.1f, .countdown = 1.f}, 2);
  };
  const Case cases[] = {
      {"fails to display", false, true, failing},
      {"fails to display after the fade", true, false, failing},
      {"no longer due after the fade", true, false,
       [](AdScreensTest& t) { t.ad->ResetInterstitialTimer(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left the network failing, so it is set up to work again and given
    // time to load before the next request.
    network.Configure({.loadDelay = 0.1f, .countdown = 1.f}, 1);
    rt.Advance(0.5f);
    ad->interstitialTimer = 1000.f;
    ASSERT_TRUE(ad->HasInterstitial());
    const int before = money();
    int done = 0;
    if (c.spoilFirst) c.spoil(*this);
    bonus->Show(
        "Win", [&] { ++done; }, c.doFade);
    // Show has already judged the ad ready and begun the fade; spoiling it now makes the trouble
    // appear when the fade ends.
    if (!c.spoilFirst) c.spoil(*this);
    rt.Advance(3.f);
    EXPECT_EQ(network.showing(), nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bonus->busy()) << "no soft-lock";
    EXPECT_EQ(money(), before + 25) << "counted as closed";
  }
}

TEST_F(AdScreensTest, ThePlaceholderCountsDownThenShowsItsCloseButtonWhichClosesTheAd) {
  const SimulatedAdView* view = FindObjectOfType<SimulatedAdView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->canvas->enabled());
  int done = 0;
  bonus->Show(
      "Win", [&] { ++done; }, false);
  rt.Step();
  rt.Step();
  ASSERT_TRUE(view->canvas->enabled());
  EXPECT_EQ(view->placement->text, "Win");
  EXPECT_EQ(view->countdown->text, "Close in 1 s");
  // An empty optional means no close button is in sight, while adUp tells that the ad itself is.
  EXPECT_FALSE(Sight::Look({}).closeAd) << "no close button during the countdown";
  EXPECT_TRUE(Sight::Look({}).adUp);
  rt.Advance(1.1f);
  const std::optional<Vec2> close = Sight::Look({}).closeAd;
  ASSERT_TRUE(close) << "over everything, the cover included";
  // The tap goes through the input at the reported position, with press and release in separate
  // frames, so it also proves that nothing lies on top of the button.
  Frame([&] { input.TouchDown(1, *close); });
  Frame([&] { input.TouchUp(1, *close); });
  rt.Step();
  EXPECT_EQ(network.showing(), nullptr);
  EXPECT_FALSE(view->canvas->enabled());
  // Without a fade the continuation does not wait for the money popup: a single step after the tap
  // it has already run.
  EXPECT_EQ(done, 1);
}

// More's ad was up but never paid: once the policy gives up on it, Next is back.
TEST_F(AdScreensTest, AWatchedMoreThatNeverPaysBringsNextBack) {
  Win& win = *game->win;
  game->Play();
  rt.Advance(3.f);
  game->Pause();
  win.Show();
  rt.Advance(3.1f);  // the count is done and the needle sweeps
  ASSERT_TRUE(win.enabled());
  // With hang set, the ad shows and can be closed but its outcome never arrives, so only the
  // timeout can end the wait.
  network.Configure({.hang = 1.f, .loadDelay = 0.1f, .countdown = 1.f}, 3);
  win.More();
  rt.Advance(1.2f);
  WatchAndClose();
  rt.Advance(5.f);
  EXPECT_EQ(win.next->transform().localScale().x, 0.f) << "the reward may still come";
  // Added to the 5 s already waited, this is certain to pass the timeout, counted from the moment
  // the ad was asked for or from its close.
  rt.Advance(Ad::kShowTimeout);
  EXPECT_TRUE(win.shown());
  EXPECT_NEAR(win.next->transform().localScale().x, 1.f, 1e-4f) << "the player can leave";
  EXPECT_TRUE(win.enabled());
}

}  // namespace
}  // namespace hatch
