#include "platform/assets/AssetChecker.h"

#include <optional>

#include "platform/assets/AuthoredProblem.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/log/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

// Objects must wake without logging errors or finding fault with their own fields.
void CheckWaking(const std::string& file, const LogCapture& log, const AuthoredProblems& problems,
                 AssetErrors& errors) {
  for (const AuthoredProblems::Entry& p : problems.entries())
    errors.push_back({file, p.path, p.field, p.message});
  for (const LogEntry& entry : log.entries())
    if (entry.level == LogLevel::Error) errors.push_back({file, "", "", entry.message});
}

}  // namespace

AssetErrors FindAssetErrors(const std::string& assetsDir) {
  const AssetFiles list = ListAssetFiles(assetsDir);
  // The checked scene wakes for real: it writes to a scratch store, reports to nobody and asks a
  // network of its own, so a check inside a running game leaves the player's save, event log and
  // advertisements untouched.
  MemoryStore scratch;
  StoreScope store(scratch);
  EventLog silent;
  SimulatedAdNetwork ads;
  SdkScope sdk({.ads = &ads, .analytics = &silent, .attribution = &silent, .social = &silent});
  Runtime runtime;
  std::optional<LoadedAssets> loaded;
  AssetErrors errors;
  {
    LogCapture log;  // the scene wakes while it loads
    AuthoredProblems problems;
    loaded.emplace(runtime, assetsDir);
    errors = loaded->errors();
    CheckWaking(kSceneFile, log, problems, errors);
  }
  TemplateLibrary& templates = loaded->library();
  for (const std::string& name : list.templates) {
    GameObject* root = templates.Load(name).root;
    if (!root) continue;
    const std::string file = name + ".json";
    LogCapture log;
    AuthoredProblems problems;
    DestroyImmediate(Instantiate(*root));
    CheckWaking(file, log, problems, errors);
  }
  return errors;
}

int CheckAssets(const std::string& assetsDir, std::ostream& out) {
  const AssetFiles list = ListAssetFiles(assetsDir);
  const AssetErrors errors = FindAssetErrors(assetsDir);
  PrintErrors(errors, out);
  if (errors.empty())
    out << "assets ok: " << list.models.size() << " models, " << list.templates.size()
        << " templates and the scene\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace hatch
