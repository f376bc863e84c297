// The assets' index, the list packed assets (the phone's APK) are loaded from: the one the
// build writes names every file of assets/, and the shipped game loads from it and its reads
// alone, as it does from the folder.
#include <gmock/gmock.h>

#include <set>

#include "platform/assets/LoadedAssets.h"
#include "platform/device/AssetIndex.h"
#include "platform/device/Device.h"
#include "platform/device/FixedClock.h"
#include "platform/device/FixedReachability.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/store/MemoryStore.h"

namespace hatch {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::filesystem::path kBuiltIndex = HATCH_ASSET_INDEX;

// Reads assets/ by path but cannot walk it, as packed assets cannot: its list is the built index.
class PackedAssets final : public TextAssets {
 public:
  std::optional<std::string> Read(std::string_view path) const override {
    if (path == kAssetIndexFile) return index_.Read(kAssetIndexFile);
    read_.insert(std::string(path));
    return folder_.Read(path);
  }
  std::optional<std::vector<std::string>> List() const override { return ReadAssetIndex(*this); }
  const std::set<std::string>& read() const { return read_; }

 private:
  FileTextAssets folder_{"assets"};  // tests run from the repository root
  FileTextAssets index_{kBuiltIndex.parent_path()};
  mutable std::set<std::string> read_;
};

TEST(AssetIndex, MatchesTheFolder) {
  const std::optional<std::vector<std::string>> index =
      ReadAssetIndex(FileTextAssets(kBuiltIndex.parent_path()));
  ASSERT_TRUE(index) << kBuiltIndex << " was not written by the build";
  EXPECT_EQ(*index, *FileTextAssets("assets").List())
      << "the build's index is stale: re-run the build (cmake re-globs assets/)";
}

TEST(AssetIndex, ShippedGameLoadsFromTheIndexAndReadsAlone) {
  FixedClock clock;
  FixedReachability online{true};
  DeviceScope device{Device{.clock = &clock, .reachability = &online}};
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  PackedAssets packed;
  LoadedAssets assets{rt, packed};
  EXPECT_THAT(assets.errors(), IsEmpty());
  // Every template of the folder was reached through the list the index gave.
  for (const std::string& name : ListAssetFiles("assets").templates)
    EXPECT_TRUE(packed.read().contains(name + ".json")) << name;
}

TEST(AssetIndex, ReadsLinesOfAnyEndingAndTellsWhenMissing) {
  MemoryTextAssets files;
  EXPECT_FALSE(ReadAssetIndex(files));
  files.Set(kAssetIndexFile, "scene.json\r\n\nmodels/eye.json\ncreatures/newt.json");
  EXPECT_THAT(*ReadAssetIndex(files),
              ElementsAre("creatures/newt.json", "models/eye.json", "scene.json"));
}

// Packed assets shipped without their index must stop the game, not play an empty scene.
class Unlisted final : public TextAssets {
 public:
  std::optional<std::string> Read(std::string_view) const override { return std::nullopt; }
  std::optional<std::vector<std::string>> List() const override { return ReadAssetIndex(*this); }
};

TEST(AssetIndex, PackedAssetsWithoutItDoNotLoad) {
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  Unlisted unlisted;
  LoadedAssets assets{rt, unlisted};
  ASSERT_EQ(assets.errors().size(), 1u);
  EXPECT_EQ(assets.errors()[0].file, kAssetIndexFile);
  EXPECT_THAT(assets.errors()[0].message, HasSubstr("package the index.txt"));
}

}  // namespace
}  // namespace hatch
