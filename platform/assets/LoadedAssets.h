#pragma once
// An assets folder loaded into a runtime, as the game does at start: models, every
// template, then the scene (built only when nothing before it failed), and every asset name
// they hold looked up. The templates stay loaded, and their library current, while this lives.
#include <filesystem>

#include "platform/assets/GameAssets.h"
#include "platform/device/FileTextAssets.h"
#include "platform/time/Runtime.h"

namespace hatch {

class LoadedAssets {
 public:
  LoadedAssets(Runtime& runtime, const std::filesystem::path& dir);
  LoadedAssets(const LoadedAssets&) = delete;
  LoadedAssets& operator=(const LoadedAssets&) = delete;

  // Every error found; the game must not play unless it is empty.
  const AssetErrors& errors() const { return errors_; }
  TemplateLibrary& library() { return library_; }

 private:
  FileTextAssets files_;
  TemplateLibrary library_;
  AssetErrors errors_;
};

}  // namespace hatch
