#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/Backends.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/autoplay/Autoplay.h"
#include "app/gallery/Gallery.h"
#include "app/playground/ShowPlayground.h"
#include "app/worldview/WorldView.h"
#include "platform/assets/AssetChecker.h"
#include "platform/assets/AssetReloader.h"
#include "platform/device/Device.h"
#include "platform/host/DataFolder.h"
#include "platform/host/Host.h"
#include "platform/host/StartupStages.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "services/Cheats.h"

namespace {

constexpr int kOffscreenFrames = 600;

}  // namespace

int main(int argc, char** argv) {
  using namespace hatch;
  Options options;
  if (auto code = ParseOptions(argc, argv, options)) return *code;
  // The save and the caches share one folder; without --data-dir the backend names it.
  if (options.dataDir.empty()) options.dataDir = DefaultDataDirectory().string();
  const std::string assets =
      options.assetsDir.empty() ? Device::Defaults().textAssets.root().string() : options.assetsDir;
  if (options.checkAssets) return CheckAssets(assets, std::cout);

  std::optional<ReplayFile> replay;
  if (!options.replay.empty()) {
    std::string error;
    replay = ReplayFile::Load(options.replay, &error);
    if (!replay) {
      std::cerr << error << '\n';
      return 1;
    }
    replay->PinOptions(options);
  }
  // A recorded run draws its seed here, so the recording can keep it.
  if (!options.record.empty() && !options.seed) options.seed = std::random_device()();

  Runtime runtime;
  // Made first: a backend installs its platform's services (its files, its SDKs) as its host
  // is made, before the store and the SDK settings are read.
  std::unique_ptr<Host> host = options.headless ? nullptr : MakeHost(runtime);
  Backends backends(options, runtime);
  // Two games on one save file would overwrite each other's progress; the store said so.
  if (backends.store().status() == SqliteStore::Status::InUse) return 1;
  if (!backends.sdkError().empty()) {
    std::cerr << backends.sdkError() << '\n';
    return 1;
  }
  StartupStages::Process().Mark("runtime and save file");
  // The window opens before the scene loads, so the scene wakes knowing the screen's size.
  HostRun run;
  if (host) {
    run.frames = options.frames.value_or(-1);
    // The bot ends its own run.
    if (host->offscreen() && run.frames < 0 && !options.autoplay) {
      Log::Info(fmt::format("no display: rendering {} frames offscreen", kOffscreenFrames));
      run.frames = kOffscreenFrames;
    }
    run.screenshot = options.screenshot;
    run.clicks = options.clicks;
    if (!host->Open({.width = options.window.width,
                     .height = options.window.height,
                     .stats = options.stats,
                     .sounds = assets + "/sounds",
                     .cacheFolder = std::filesystem::path(options.dataDir) / "cache"}))
      return 1;
  }
  // Both pin the clock and the network before the scene first reads them.
  std::optional<Recorder> recorder;
  if (!options.record.empty()) {
    recorder.emplace(options, runtime, backends.store());
    if (!recorder->error().empty()) {
      std::cerr << recorder->error() << '\n';
      return 1;
    }
  }
  std::optional<Replayer> replayer;
  if (replay) replayer.emplace(*replay, runtime, backends.store());
  // The bot's runs, the developer views and recordings stay as they started.
  const bool watch = host && !options.noReload && !options.autoplay && !options.gallery &&
                     !options.playground && !options.world && options.record.empty();
  // Through the device's files, so a backend with packed assets installs their reader.
  AssetReloader loaded(runtime, *Device::Current().textAssets,
                       watch ? std::filesystem::path(assets) : std::filesystem::path());
  if (!loaded.errors().empty()) {
    PrintErrors(loaded.errors(), std::cerr);
    return 1;
  }
  auto revealDebugPanel = [&options] {
    if (options.debugPanel)
      for (Cheats* cheats : FindObjectsOfType<Cheats>(true)) cheats->showInBuild = true;
  };
  revealDebugPanel();
  if (options.gallery && !ShowGallery()) return 1;
  if (options.playground && !ShowPlayground()) return 1;
  if (options.world && !ShowWorld(*options.world)) return 1;
  StartupStages::Process().Mark("assets");
  if (replayer) return replayer->Play();
  if (options.autoplay) {
    AutoplayDef def;
    def.worlds = *options.autoplay;
    def.maxFrames = options.frames.value_or(0);
    def.until = ScreenNamed(options.until);
    if (options.botTries) def.maxTries = *options.botTries;
    def.brain.buyUpgrades = options.botUpgrades;
    if (!host) return RunAutoplay(runtime, def);
    // In the window, at the pace of the display: to watch it, or to take a picture.
    Autoplay bot(runtime.loop().Get<InputState>(), def, [](std::string_view line) {
      fmt::print("{}\n", line);
      std::fflush(stdout);
    });
    run.frames = -1;
    run.beforeStep = [&bot] { bot.Act(); };
    run.afterStep = [&bot] {
      bot.Watch();
      return !bot.done();
    };
    const auto start = std::chrono::steady_clock::now();
    if (host->Run(run) != 0) return 1;
    PrintAutoplaySummary(
        bot, def, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return bot.done() ? bot.exitCode() : 0;  // closing the window is no failure
  }
  if (!host) return RunHeadless(runtime, options.frames.value_or(kOffscreenFrames));
  if (watch)
    run.beforeStep = [&] {
      if (loaded.Update(AssetWatcher::Clock::now())) revealDebugPanel();
      host->SetBanner(loaded.problemText());
    };
  return host->Run(run);
}
