#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/TemplateLibrary.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/time/Runtime.h"
#include "tests/assets/TestParts.h"

namespace hatch::testing {

// A runtime and a template library over files held in memory.
class AssetFixture : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& json) { files.Set(name + ".json", json); }
  GameObject* Load(const std::string& name) { return library.Load(name).root; }
  // Writes one template "t" and returns the errors of loading it.
  AssetErrors ErrorsOf(const std::string& json) {
    Write("t", json);
    library.Load("t");
    return library.ErrorsOf("t");
  }
  static std::string Text(const AssetErrors& errors) {
    std::string text;
    for (const AssetError& e : errors) text += e.ToString() + "\n";
    return text;
  }

  Runtime runtime;
  MemoryTextAssets files;
  TemplateLibrary library{files, runtime.templates()};
};

}  // namespace hatch::testing
