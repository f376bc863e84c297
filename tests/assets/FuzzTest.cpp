// Mutated copies of the shipped templates, models and scene: loading each must end in either
// a clean, usable tree or errors that say where, never a crash or a hang.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/assets/AssetFiles.h"
#include "platform/assets/ModelReader.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/log/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Runtime.h"

namespace hatch::testing {
namespace {

constexpr int kMutationsPerFile = 120;
constexpr int kShards = 8;  // separate test cases, so that they run side by side

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Small edits that keep most of the text, so that mutants reach deep into the loader.
std::string Mutate(const std::string& text, std::mt19937& rng) {
  static const std::string kBytes = "{}[]\":,#@/.-019aeHxX \n\\*";
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::string s = text;
  const int edits = 1 + static_cast<int>(pick(3));
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const std::size_t at = pick(s.size());
    const std::size_t span = 1 + pick(std::min<std::size_t>(40, s.size() - at));
    switch (pick(5)) {
      case 0:
        s[at] = kBytes[pick(kBytes.size())];
        break;
      case 1:
        s.erase(at, span);
        break;
      case 2:
        s.insert(at, s.substr(at, span));
        break;
      case 3:
        s.resize(at);
        break;
      default: {
        // Put one quoted string where another was: names, references, enum values trade places.
        const std::size_t from = s.find('"', pick(s.size()));
        const std::size_t to = s.find('"', at);
        if (from == std::string::npos || to == std::string::npos) break;
        const std::size_t fromEnd = s.find('"', from + 1), toEnd = s.find('"', to + 1);
        if (fromEnd == std::string::npos || toEnd == std::string::npos) break;
        s.replace(to, toEnd - to + 1, s.substr(from, fromEnd - from + 1));
      }
    }
  }
  return s;
}

// The pristine files with one of them replaced by its mutant: no copy of the rest per mutant.
class OneFileMutated final : public TextAssets {
 public:
  OneFileMutated(const TextAssets& pristine, std::string file, std::string mutant)
      : pristine_(pristine), file_(std::move(file)), mutant_(std::move(mutant)) {}
  std::optional<std::string> Read(std::string_view path) const override {
    return path == file_ ? std::optional<std::string>(mutant_) : pristine_.Read(path);
  }
  std::optional<std::vector<std::string>> List() const override { return pristine_.List(); }

 private:
  const TextAssets& pristine_;
  std::string file_, mutant_;
};

void ExpectPlaceNamed(const AssetErrors& errors, const std::string& mutant) {
  for (const AssetError& e : errors) {
    EXPECT_FALSE(e.file.empty()) << mutant;
    EXPECT_FALSE(e.message.empty()) << mutant;
  }
}

class Fuzz : public ::testing::TestWithParam<int> {};

TEST_P(Fuzz, MutatedAssetsGiveErrorsOrValidTrees) {
  const AssetFiles list = ListAssetFiles("assets");
  ASSERT_FALSE(list.templates.empty());
  MemoryTextAssets pristine;
  std::vector<std::string> files;
  for (const auto& name : list.templates) files.push_back(name + ".json");
  for (const auto& name : list.models) files.push_back(name + ".json");
  files.push_back(kSceneFile);
  for (const auto& file : files) pristine.Set(file, ReadFile("assets/" + file));

  std::mt19937 rng(20261223 + GetParam());
  int clean = 0, broken = 0, tried = 0;
  LogCapture quiet;
  for (std::size_t f = GetParam(); f < files.size(); f += kShards) {
    const std::string& file = files[f];
    tried += kMutationsPerFile;
    const std::string original = *pristine.Read(file);
    for (int i = 0; i < kMutationsPerFile; ++i) {
      const std::string mutant = Mutate(original, rng);
      const OneFileMutated mutated(pristine, file, mutant);
      Runtime runtime;
      // Models only matter to renderers, which loading does not check: read the mutated one.
      AssetErrors errors = file.starts_with("models/")
                               ? LoadModels(mutated, {file.substr(0, file.size() - 5)})
                               : AssetErrors{};
      TemplateLibrary templates(mutated, runtime.templates());
      bool usable = true;
      if (file == kSceneFile) {
        const AssetErrors sceneErrors = LoadScene(templates, runtime.scene());
        errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
        usable = sceneErrors.empty();
        if (!usable) {
          EXPECT_TRUE(runtime.scene().roots().empty()) << mutant;
        }
      } else if (!file.starts_with("models/")) {
        const std::string name = file.substr(0, file.size() - 5);
        const auto loaded = templates.Load(name);
        const AssetErrors& own = templates.ErrorsOf(name);
        errors.insert(errors.end(), own.begin(), own.end());
        usable = loaded.root != nullptr;
        EXPECT_EQ(usable, loaded.problem.empty()) << mutant;
        if (usable) DestroyImmediate(Instantiate(*loaded.root));
      }
      ExpectPlaceNamed(errors, mutant);
      (usable && errors.empty() ? clean : broken)++;
    }
  }
  // The mutations must reach both outcomes, or they test nothing.
  EXPECT_GT(clean, 0);
  EXPECT_GT(broken, tried / 4);
}

INSTANTIATE_TEST_SUITE_P(Shards, Fuzz, ::testing::Range(0, kShards));

}  // namespace
}  // namespace hatch::testing
