// The settings panel of the shipped scene: its toggles, the zoom slider, the input gate while
// it pops, and the shadow setting holding over a restart.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "creatures/Player.h"
#include "hud/View.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "screens/Settings.h"
#include "tests/screens/SettingsFixture.h"

namespace hatch::testing {
namespace {

// Borrows the panel from the running game for each test. The pointer stays the game's and must not
// outlive the scene.
class SettingsTest : public SettingsFixture {
 protected:
  // An ASSERT in the base SetUp() returns only from that function, so its failure is checked here
  // before game is dereferenced.
  void SetUp() override {
    SettingsFixture::SetUp();
    if (HasFatalFailure()) return;
    settings = game->settings.get();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->lighting, nullptr) << "the scene's light reaches the panel";
  }
  // Opened and popped in: the toggles take taps.
  void Open() {
    // Show() only starts the pop. Until it has ended the panel is not enabled() and drops what is
    // pressed, so a test that skips these frames would see its toggles ignored.
    settings->Show();
    rt.StepFrames(20);
    ASSERT_TRUE(settings->enabled());
  }
  Settings* settings = nullptr;
};

TEST_F(SettingsTest, EachToggleFlipsItsSettingItsFaceAndReportsIt) {
  // Pointers to members let one loop body drive all three toggles. `stored` reads the setting
  // through Data, so the check does not rely on the panel's own state.
  struct Case {
    const char* name;
    Ref<Button> Settings::*button;
    Ref<Image> Settings::*face;
    bool (*stored)();
  };
  const Case cases[] = {{"Vibro", &Settings::vibroButton, &Settings::vibroOn, &Data::vibro},
                        {"Sound", &Settings::soundButton, &Settings::soundOn, &Data::sound},
                        {"Shadow", &Settings::shadowButton, &Settings::shadowOn, &Data::shadow}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.stored()) << "on by default";
    EXPECT_TRUE((settings->*c.face)->enabled());
    (settings->*c.button)->onClick.Invoke();
    EXPECT_FALSE(c.stored());
    EXPECT_FALSE((settings->*c.face)->enabled());
    (settings->*c.button)->onClick.Invoke();
    EXPECT_TRUE(c.stored());
    EXPECT_TRUE((settings->*c.face)->enabled());
    // The first press switches off and reports 0, the second switches on and reports 1. The prefix
    // holds the toggle's name, so reports of the earlier cases are not counted.
    EXPECT_EQ(Reported(std::string("Settings:") + c.name), (std::vector<float>{0.f, 1.f}));
  }
}

TEST_F(SettingsTest, ShadowsOffReachTheLightAtOnceAndHoldWhileThePanelIsClosed) {
  Open();
  // No frame is stepped before the next check, so the light has to change within the call itself.
  settings->ToggleShadow();
  EXPECT_FALSE(settings->lighting->shadows);
  settings->Hide();
  rt.StepFrames(20);
  EXPECT_FALSE(settings->shown());
  EXPECT_FALSE(settings->lighting->shadows);
}

TEST_F(SettingsTest, TheZoomSliderStoresTheNearestIndexHalvesToEvenAndZoomsTheCamera) {
  View* view = View::active();
  ASSERT_NE(view, nullptr);
  Open();
  struct Case {
    float slider;
    int zoom;
  };
  // The index starts at 1 and goes 2, 0, 2, 0, 1, so each case really moves the camera and a tween
  // that did nothing would be noticed. Rounding halves away from zero would give 3 for 2.5 and 1
  // for 0.5.
  for (const Case& c : {Case{1.5f, 2}, Case{0.f, 0}, Case{2.5f, 2}, Case{0.5f, 0}, Case{1.f, 1}}) {
    SCOPED_TRACE(c.slider);
    // Placed silently, so that the explicit ChangeZoom() below is the one call that stores and
    // reports this case.
    settings->zoom->SetValueWithoutNotify(c.slider);
    settings->ChangeZoom();
    EXPECT_EQ(Data::zoom(), c.zoom);
    rt.StepFrames(35);  // the camera's half-second tween
    EXPECT_FLOAT_EQ(view->cam->fieldOfView, static_cast<float>(view->zooms[c.zoom]));
    EXPECT_EQ(Reported("Settings:Zoom").back(), static_cast<float>(c.zoom));
  }
  settings->zoom->SetValue(2.f);  // a drag raises the slider's change
  EXPECT_EQ(Data::zoom(), 2);
}

TEST_F(SettingsTest, WhileItPopsNothingTakesATapAndTheGameIsPausedUntilItHasClosed) {
  game->Play();
  rt.Advance(3.f);  // hatched
  ASSERT_TRUE(game->player->enabled());
  settings->Show();
  EXPECT_FALSE(game->player->enabled()) << "paused from the start of opening";
  // Each of these would leave a trace if it got through: the three settings are on by default and
  // would read off, the zoom index would leave 1 for 0, and the review service would hold a
  // request.
  settings->ToggleSound();
  settings->ToggleVibro();
  settings->ToggleShadow();
  settings->zoom->SetValue(0.f);
  settings->Rate();
  EXPECT_TRUE(Data::sound() && Data::vibro() && Data::shadow());
  EXPECT_EQ(Data::zoom(), 1);
  EXPECT_TRUE(review.requests.empty());
  EXPECT_TRUE(Reported("Settings:Sound").empty());
  rt.StepFrames(20);
  // The same kind of call that was dropped during the pop now reaches the store.
  settings->zoom->SetValue(2.f);
  EXPECT_EQ(Data::zoom(), 2) << "open: the slider takes";
  settings->Hide();
  settings->Hide();  // closing already: ignored
  EXPECT_FALSE(game->player->enabled()) << "still paused while closing";
  rt.StepFrames(20);
  EXPECT_FALSE(settings->shown());
  EXPECT_TRUE(game->player->enabled());
}

TEST_F(SettingsTest, OpeningShowsTheStoredValuesWithoutRaisingTheSlidersChange) {
  // Both values differ from the defaults (zoom 1, vibro on) and are set before opening, so a panel
  // showing the scene's own state instead of the stored one would fail.
  Data::SetZoom(0);
  Data::SetVibro(false);
  Open();
  EXPECT_EQ(settings->zoom->value(), 0.f);
  EXPECT_FALSE(settings->vibroOn->enabled());
  EXPECT_TRUE(settings->soundOn->enabled());
  // ChangeZoom() reports each change, so an empty list shows that filling in the slider did not go
  // through it.
  EXPECT_TRUE(Reported("Settings:Zoom").empty());
}

TEST_F(SettingsTest, RateAsksThePlatformForAReviewWhateverTheWorld) {
  Open();
  settings->Rate();
  rt.StepFrames(2);
  EXPECT_EQ(review.requests.size(), 1u);
  EXPECT_EQ(Reported("Settings:Rate"), (std::vector<float>{1.f}));
}

// A restart: the same store, the scene loaded afresh.
TEST(SettingsRestart, ShadowsSwitchedOffStayOffAfterARestart) {
  FixedClock clock;
  FixedReachability online{true};
  DeviceScope device{Device{.clock = &clock, .reachability = &online}};
  // The store lives outside the loop while the runtime and scene are built anew in each pass, so
  // only stored values can carry over from the first run to the second.
  MemoryStore store;
  StoreScope storeScope{store};
  // Looks the light up on each call, because the light of the first pass is gone with its scene.
  auto shadows = [] {
    const Light* light = FindObjectOfType<Light>();
    return light && light->shadows;
  };
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first run" : "after the restart");
    // Without this the second pass could read the setting from memory left by the first and never
    // touch the store.
    Data::ForgetCaches();
    Runtime rt;
    LoadedAssets assets{rt, "assets"};
    ASSERT_TRUE(assets.errors().empty()) << assets.errors().front().ToString();
    rt.Step();
    Settings* settings = Game::active()->settings.get();
    ASSERT_NE(settings, nullptr);
    if (first) {
      EXPECT_TRUE(shadows());
      settings->Show();
      rt.StepFrames(20);
      settings->ToggleShadow();
      rt.Step();  // the frame commits the store
    } else {
      // Checked before Show(), so the stored setting has to reach the light without the panel
      // being opened.
      EXPECT_FALSE(shadows()) << "applied when the panel is created";
      settings->Show();
      EXPECT_FALSE(settings->shadowOn->enabled());
    }
  }
  // The store ends with this test, so its cached values are dropped rather than left for the next
  // one.
  Data::ForgetCaches();
}

}  // namespace
}  // namespace hatch::testing
