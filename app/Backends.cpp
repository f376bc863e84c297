#include "app/Backends.h"

#include <cstdio>

#include "app/EventLine.h"
#include "platform/device/Device.h"
#include "platform/sdk/Sdk.h"

namespace hatch {

Backends::Backends(const Options& options, Runtime& runtime)
    : runtime_(runtime), store_(SqliteStore::OpenInDataDir(options.dataDir)) {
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
  if (!options.assetsDir.empty()) device.textAssets.SetRoot(options.assetsDir);
}

Backends::~Backends() {
  Sdk::Defaults().events.SetSink({});
  runtime_.loop().RemoveHook(commitHook_);
  store_->Commit();
  SetCurrentStore(nullptr);
}

}  // namespace hatch
