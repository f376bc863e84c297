#pragma once
// The assets loaded into a runtime, as the game does at start: models, every template, then
// the scene (built only when nothing before it failed), and every asset name they hold looked
// up. The loader works from the files' list and their reads alone (TextAssets), so a folder
// and the phone's packed assets load alike. The templates stay loaded, and their library
// current, while this lives.
//
//   LoadedAssets assets(runtime, *Device::Current().textAssets);  // what the game ships
//   LoadedAssets edited(runtime, "/tmp/assets");                  // a folder on disk
//   if (!assets.errors().empty()) return 1;
#include <filesystem>
#include <memory>

#include "platform/assets/GameAssets.h"
#include "platform/device/FileTextAssets.h"
#include "platform/time/Runtime.h"

namespace hatch {

class LoadedAssets {
 public:
  // Lists and reads through `files`, which must outlive this.
  LoadedAssets(Runtime& runtime, const TextAssets& files);
  // The folder `dir`.
  LoadedAssets(Runtime& runtime, const std::filesystem::path& dir);
  LoadedAssets(const LoadedAssets&) = delete;
  LoadedAssets& operator=(const LoadedAssets&) = delete;

  // Every error found; the game must not play unless it is empty.
  const AssetErrors& errors() const { return errors_; }
  TemplateLibrary& library() { return library_; }

 private:
  LoadedAssets(Runtime& runtime, std::unique_ptr<FileTextAssets> folder);
  void Load(Runtime& runtime, const TextAssets& files);

  std::unique_ptr<FileTextAssets> folder_;  // when loading a folder
  TemplateLibrary library_;
  AssetErrors errors_;
};

}  // namespace hatch
