#include "app/Backends.h"

#include <random>

#include "platform/assets/AssetFiles.h"
#include "platform/device/Device.h"
#include "platform/sdk/Sdk.h"

namespace hatch {

Backends::Backends(const Options& options, Runtime& runtime)
    : runtime_(runtime),
      store_(SqliteStore::OpenInDataDir(options.dataDir)),
      adPump_(runtime.loop()) {
  if (options.world) {
    scratch_ = std::make_unique<MemoryStore>();
    SetCurrentStore(scratch_.get());
  } else {
    SetCurrentStore(store_.get());
    // Reports land in the save file's events table, committed with the frame's writes.
    Sdk::Defaults().events.SetSink(
        [this](const StoredEvent& event) { store_->AppendEvent(event); });
  }
  // Writes of a frame land together, so a kill loses at most the frame in progress.
  commitHook_ = runtime.loop().AddHook(Phase::FrameEnd, [this] { store_->Commit(); });

  DesktopDevice& device = Device::Defaults();
  if (options.seed) device.random.SetSeed(*options.seed);
  if (!options.lang.empty()) device.language.SetOverride(options.lang);
  device.reachability.SetForcedOffline(options.offline);
  if (!options.assetsDir.empty()) device.textAssets.SetRoot(options.assetsDir);
  ConfigureSdk(options);
}

void Backends::ConfigureSdk(const Options& options) {
  DesktopSdk& sdk = Sdk::Defaults();
  sdk.adSettings = AdSettings::Load(Device::Defaults().textAssets, &sdkError_);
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
