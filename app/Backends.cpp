#include "app/Backends.h"

#include <cstdio>
#include <random>

#include "app/EventLine.h"
#include "platform/assets/AssetFiles.h"
#include "platform/device/Device.h"
#include "platform/sdk/Sdk.h"

namespace hatch {

Backends::Backends(const Options& options, Runtime& runtime)
    : runtime_(runtime),
      store_(SqliteStore::OpenInDataDir(options.dataDir)),
      adPump_(runtime.loop()) {
  const bool keepEvents = !options.world;
  if (keepEvents) {
    SetCurrentStore(store_.get());
  } else {
    scratch_ = std::make_unique<MemoryStore>();
    SetCurrentStore(scratch_.get());
  }
  // Reports land in the save file's events table, committed with the frame's writes (the
  // world view keeps none), and are printed as they happen with --log-events.
  if (keepEvents || options.logEvents)
    Sdk::Defaults().events.SetSink(
        [this, keepEvents, print = options.logEvents](const StoredEvent& event) {
          if (keepEvents) store_->AppendEvent(event);
          if (print) std::puts(EventLine(event).c_str());
        });
  // Writes of a frame land together, so a kill loses at most the frame in progress.
  commitHook_ = runtime.loop().AddHook(Phase::FrameEnd, [this] { store_->Commit(); });

  DesktopDevice& device = Device::Defaults();
  if (options.seed) device.random.SetSeed(*options.seed);
  if (!options.lang.empty()) device.language.SetOverride(options.lang);
  device.reachability.SetForcedOffline(options.offline);
  // In the window each haptic pulse is a log line; headless runs stay quiet.
  device.haptics.logging = !options.headless && options.replay.empty();
  if (!options.assetsDir.empty()) device.textAssets.SetRoot(options.assetsDir);
  ConfigureSdk(options);
}

void Backends::ConfigureSdk(const Options& options) {
  DesktopSdk& sdk = Sdk::Defaults();
  sdk.adSettings = AdSettings::Load(*Device::Current().textAssets, &sdkError_);
  // The command line was checked when parsed; the settings file is checked here.
  const std::string& behaviour = options.ads.empty() ? sdk.adSettings.simulatedAds : options.ads;
  std::string error;
  const std::optional<SimulatedAdConfig> config = SimulatedAdConfig::Parse(behaviour, &error);
  if (!config) {
    if (!sdkError_.empty()) sdkError_ += '\n';
    sdkError_ += std::string(kSettingsFile) + ": simulatedAds: " + error;
    return;
  }
  // One seed makes one run: the network's fills and failures repeat with the game's.
  sdk.ads.Configure(*config, options.seed ? *options.seed : std::random_device()());
}

Backends::~Backends() {
  Sdk::Defaults().events.SetSink({});
  runtime_.loop().RemoveHook(commitHook_);
  store_->Commit();
  SetCurrentStore(nullptr);
}

}  // namespace hatch
