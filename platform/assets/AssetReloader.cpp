#include "platform/assets/AssetReloader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "platform/assets/AssetChecker.h"
#include "platform/log/Log.h"

namespace hatch {

AssetReloader::AssetReloader(Runtime& runtime, const TextAssets& files,
                             std::filesystem::path watchDir)
    : runtime_(runtime), files_(files), dir_(std::move(watchDir)) {
  loaded_.emplace(runtime_, files_);
  if (!dir_.empty()) watcher_.emplace(dir_);
}

AssetReloader::AssetReloader(Runtime& runtime, std::filesystem::path dir, bool watch)
    : runtime_(runtime),
      folder_(std::make_unique<FileTextAssets>(dir)),
      files_(*folder_),
      dir_(std::move(dir)) {
  loaded_.emplace(runtime_, files_);
  if (watch) watcher_.emplace(dir_);
}

bool AssetReloader::Update(AssetWatcher::Clock::time_point now) {
  return watcher_ && watcher_->Poll(now) && Reload();
}

bool AssetReloader::ReloadIfChanged() {
  return watcher_ && watcher_->Scan() && Reload();
}

bool AssetReloader::Reload() {
  const std::vector<std::string>& changed = watcher_->changed();
  edited_ = changed;  // later scans forget them, the banner must not
  Log::Info(fmt::format("assets changed: {}", fmt::join(changed, ", ")));
  // Checked in a runtime of its own: the live scene and templates stay untouched meanwhile.
  AssetErrors errors = FindAssetErrors(dir_.string());
  if (!errors.empty()) {
    // The files just edited first: the rest are mostly templates that use them.
    std::stable_partition(errors.begin(), errors.end(), [&changed](const AssetError& e) {
      return std::find(changed.begin(), changed.end(), e.file) != changed.end();
    });
    problems_ = std::move(errors);
    Log::Warning(
        fmt::format("assets not reloaded, {} errors:\n{}", problems_.size(), problemText()));
    return false;
  }
  problems_.clear();
  // Scene first: its objects refer to the templates.
  runtime_.scene().Clear();
  loaded_.reset();
  runtime_.templates().Clear();
  loaded_.emplace(runtime_, files_);
  // The check passed, so this only fails if a file changed again meanwhile: the next poll
  // sees that change and tries again.
  problems_ = loaded_->errors();
  if (problems_.empty()) Log::Info("assets reloaded");
  return problems_.empty();
}

std::string AssetReloader::problemText() const {
  if (problems_.empty()) return {};
  // Names the edited files that have errors; the rest only suffer from them. Should the edit
  // have broken only others (a removed file), names those.
  auto isEdited = [this](const std::string& file) {
    return std::find(edited_.begin(), edited_.end(), file) != edited_.end();
  };
  const bool editedHaveErrors = isEdited(problems_.front().file);
  std::vector<std::string> files;
  for (const AssetError& e : problems_)
    if ((!editedHaveErrors || isEdited(e.file)) &&
        std::find(files.begin(), files.end(), e.file) == files.end())
      files.push_back(e.file);
  std::string text = fmt::format(
      "Assets not reloaded, the game plays on with the old data. Fix: {}", fmt::join(files, ", "));
  for (std::size_t i = 0; i < problems_.size() && i < kShownProblems; ++i)
    text += fmt::format("\n{}", problems_[i].ToString());
  if (problems_.size() > kShownProblems)
    text += fmt::format("\n...and {} more", problems_.size() - kShownProblems);
  return text;
}

}  // namespace hatch
