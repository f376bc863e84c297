#pragma once
// The real platform services of a run, set up from the command line: the save file, the
// device defaults (seed, language, network, assets folder), the SDK settings and the simulated
// ad network, and the per-frame commit. The world view plays on a scratch store in memory, so
// it never touches the player's progress. The ad SDK's events are delivered at each frame's
// end, before that frame's writes are committed.
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/sdk/AdPump.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/Runtime.h"

namespace hatch {

class Backends {
 public:
  Backends(const Options& options, Runtime& runtime);
  // Commits what the last frame wrote and uninstalls the store.
  ~Backends();
  Backends(const Backends&) = delete;
  Backends& operator=(const Backends&) = delete;

  SqliteStore& store() { return *store_; }
  // What is wrong with the SDK settings (settings.json, the environment), a line each; empty
  // when they loaded. The run must not go on otherwise.
  const std::string& sdkError() const { return sdkError_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<MemoryStore> scratch_;
  AdPump adPump_;
  int commitHook_ = 0;
  std::string sdkError_;

  void ConfigureSdk(const Options& options);
};

}  // namespace hatch
