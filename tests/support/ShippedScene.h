#pragma once
// The shipped assets and scene on a 1080 × 1920 screen, in a store of their own, driven frame
// by frame: set-up runs the frames in which the scene's Game covers the screen and builds its
// world and the player in its egg. The device is online unless a test says otherwise.
// The world is the small playground unless a subclass asks for the shipped worlds.
// Subclasses add what they drive; one that must hear the first frame sets up its listeners
// before calling ShippedScene::SetUp. The scene wakes on a fixed date outside every season,
// so the shipped worlds are the same whatever day the tests run.
//
//   class MyTest : public hatch::testing::ShippedScene {};
//   TEST_F(MyTest, Hatches) { Game::active()->Play(); rt.Advance(2.5f); ... }
#include <gtest/gtest.h>

#include <functional>

#include "app/playground/ShowPlayground.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/FixedReachability.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"

namespace hatch::testing {

class ShippedScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Data::ForgetCaches();  // the caches belong to the store of the last test
    ASSERT_TRUE(assets.errors().empty()) << assets.errors().front().ToString();
    rt.loop().Get<ScreenState>().SetSize(1080, 1920);
    if (OnThePlayground()) {
      ASSERT_TRUE(ShowPlayground(&assets.library()));
    }
    Frame();
    // The first world is built once the cover is opaque.
    const Game* game = Game::active();
    if (game && !game->worldTemplates.empty() && !game->world) {
      for (int i = 0; i < 120 && !game->world; ++i) Frame();
      Frame();  // the world lays out its tiles
    }
  }
  // The shipped worlds lay out 25 tiles of items: most tests need only a few things about.
  virtual bool OnThePlayground() const { return true; }
  void TearDown() override { Data::ForgetCaches(); }

  // One frame; `act` feeds its input.
  void Frame(const std::function<void()>& act = {}) {
    input.BeginFrame();
    if (act) act();
    rt.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  FixedClock clock;  // 1 January
  FixedReachability online{true};
  DeviceScope device{Device{.clock = &clock, .reachability = &online}};
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  LoadedAssets assets{rt, "assets"};  // tests run from the repository root
  InputState& input = rt.loop().Get<InputState>();
};

}  // namespace hatch::testing
