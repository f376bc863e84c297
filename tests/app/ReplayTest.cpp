#include "app/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/Backends.h"
#include "core/Data.h"
#include "core/Game.h"
#include "hud/Info.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/input/InputState.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/ui/HeadlessDebugMenu.h"
#include "screens/Currency.h"
#include "services/Cheats.h"

namespace hatch {
namespace {

namespace fs = std::filesystem;

// A run of the shipped scene recorded as the game records it, and its replay on a fresh save.
class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(work);
    fs::create_directories(work);
    options.headless = true;
    options.seed = 11;
    options.debugPanel = true;
    options.record = (work / "run.rec").string();
    options.dataDir = (work / "A").string();
  }
  void TearDown() override {
    Data::ForgetCaches();
    fs::remove_all(work);
  }

  static int Money() { return Game::active()->info->money->value(); }
  static void RevealDebugPanel() {
    for (Cheats* cheats : FindObjectsOfType<Cheats>(true)) cheats->showInBuild = true;
  }
  // Replays the recording on a fresh save; the exit status, and the money it ended with.
  int Replay(int* money) {
    std::string error;
    const std::optional<ReplayFile> file = ReplayFile::Load(options.record, &error);
    EXPECT_TRUE(file) << error;
    if (!file) return -1;
    Options pinned;
    pinned.dataDir = (work / "B").string();
    file->PinOptions(pinned);
    Data::ForgetCaches();
    Runtime rt;
    Backends backends(pinned, rt);
    Replayer replayer(*file, rt, backends.store());
    LoadedAssets assets(rt, "assets");
    RevealDebugPanel();
    const int code = replayer.Play();
    *money = Money();
    return code;
  }

  const fs::path work =
      fs::temp_directory_path() / ("hatchling-replay-test-" + std::to_string(::getpid()));
  Options options;
};

// The debug panel's buttons reach the game through no input: a recording keeps their clicks.
TEST_F(ReplayTest, TheDebugPanelsClicksReplay) {
  int recorded = 0;
  {
    Runtime rt;
    Backends backends(options, rt);
    HeadlessDebugMenu menu;
    DebugMenuScope menuScope(menu);  // the recorder passes what it is shown on to this one
    Recorder recorder(options, rt, backends.store());
    ASSERT_EQ(recorder.error(), "");
    LoadedAssets assets(rt, "assets");
    ASSERT_TRUE(assets.errors().empty()) << assets.errors().front().ToString();
    RevealDebugPanel();
    InputState& input = rt.loop().Get<InputState>();
    auto frame = [&](auto&& act) {
      input.BeginFrame();
      act();
      rt.Step();
    };
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) frame([] {});
    };
    frames(30);
    const int before = Money();
    frame([&] { input.KeyDown("l"); });  // the menu, without pausing
    frame([&] { input.KeyUp("l"); });
    ASSERT_TRUE(menu.Click("+10000 money"));
    frames(2);
    ASSERT_TRUE(menu.Click("+1000 money"));
    frames(30);
    recorded = Money();
    ASSERT_EQ(recorded, before + 11000);
  }
  int replayed = 0;
  EXPECT_EQ(Replay(&replayed), 0);
  EXPECT_EQ(replayed, recorded);
}

}  // namespace
}  // namespace hatch
