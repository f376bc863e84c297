#pragma once
// The shipped assets folder loaded into a runtime, as the game loads it at start (tests run
// from the repository's root).
#include "platform/assets/GameAssets.h"
#include "platform/device/FileTextAssets.h"
#include "platform/time/Runtime.h"

namespace hatch::testing {

struct ShippedAssets {
  explicit ShippedAssets(Runtime& runtime)
      : library(files, runtime.templates()),
        errors(LoadGameAssets(ListAssetFiles("assets"), library, runtime.scene())) {}

  FileTextAssets files{"assets"};
  TemplateLibrary library;  // current while it lives: the playground instantiates from it
  AssetErrors errors;
};

}  // namespace hatch::testing
