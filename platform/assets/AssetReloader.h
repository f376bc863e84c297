#pragma once
// Live reload for the desktop player: the assets folder loaded as LoadedAssets does, then
// watched. When a file changes, the whole folder is checked aside first, as
// `hatchling --check-assets` does; only data that passed replaces the live data. Then the
// templates are read anew and the scene is rebuilt from them, so every screen, world and
// creature comes from the edited files, while the store (the save, the progress) is kept.
// A folder with errors leaves everything as it was, and problemText() says what to fix
// until the files are clean again.
//
//   AssetReloader assets(runtime, *Device::Current().textAssets, watch ? "assets" : "");
//   if (!assets.errors().empty()) return 1;
//   every frame, before the step: assets.Update(AssetWatcher::Clock::now());
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetWatcher.h"
#include "platform/assets/LoadedAssets.h"

namespace hatch {

class AssetReloader {
 public:
  // Loads through `files` now (they must outlive this) and watches `watchDir`, the folder
  // they read; an empty `watchDir` makes this just the loader.
  AssetReloader(Runtime& runtime, const TextAssets& files, std::filesystem::path watchDir);
  // The folder `dir`; `watch` false makes this just the loader.
  AssetReloader(Runtime& runtime, std::filesystem::path dir, bool watch);

  // The first load's errors; the game must not play unless it is empty.
  const AssetErrors& errors() const { return loaded_->errors(); }
  TemplateLibrary& library() { return loaded_->library(); }

  // Call at a frame boundary, outside the step. Polls the folder (every
  // AssetWatcher::kInterval) and reloads on a change. True when the scene was rebuilt.
  bool Update(AssetWatcher::Clock::time_point now);
  // Looks for a change now and reloads on one, whatever the interval.
  bool ReloadIfChanged();

  // The errors that stopped the latest reload, those of the files just edited first; empty
  // once the files are clean again.
  const AssetErrors& problems() const { return problems_; }
  // The same, to show on screen: a heading naming the files, then one line per error
  // ("file: object path: field: message"), the rest counted.
  std::string problemText() const;

  static constexpr std::size_t kShownProblems = 8;

 private:
  bool Reload();

  Runtime& runtime_;
  std::unique_ptr<FileTextAssets> folder_;  // when loading a folder
  const TextAssets& files_;
  std::filesystem::path dir_;
  std::optional<LoadedAssets> loaded_;
  std::optional<AssetWatcher> watcher_;
  AssetErrors problems_;
  std::vector<std::string> edited_;  // the files whose change the latest reload was for
};

}  // namespace hatch
