#include "app/Backends.h"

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
}

Backends::~Backends() {
  Sdk::Defaults().events.SetSink({});
  runtime_.loop().RemoveHook(commitHook_);
  store_->Commit();
  SetCurrentStore(nullptr);
}

}  // namespace hatch
