#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "platform/assets/AssetChecker.h"
#include "platform/assets/AssetFiles.h"
#include "tests/support/TempDir.h"

namespace hatch::testing {
namespace {

TEST(CheckAssets, TheShippedAssetsAreClean) {
  std::ostringstream out;
  EXPECT_EQ(CheckAssets("assets", out), 0) << out.str();
  EXPECT_THAT(out.str(), ::testing::StartsWith("assets ok: "));
}

class BrokenAssets : public ::testing::Test {
 protected:
  void Write(const std::string& relative, const std::string& text) {
    const auto path = dir.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  hatch::test::TempDir dir;
};

TEST_F(BrokenAssets, EveryErrorIsPrintedAndTheCheckFails) {
  Write("models/blob.json", R"({"parts": [{"mesh": "blobby"}]})");
  Write("items/good.json", R"({"name": "Good", "components": [{"type": "MeshRenderer",
      "fields": {"mesh": "box"}}]})");
  Write("items/bad.json", R"({"name": "Bad", "components": [{"type": "TestPart",
      "fields": {"speeed": 2}}]})");
  Write("items/unknown_mesh.json", R"({"name": "U", "children": [{"name": "Body",
      "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/blob"}}]}]})");
  Write("items/complains.json", R"({"name": "C", "components": [{"type": "TestComplainer"}]})");
  Write("scene.json", R"({"objects": [{"template": "@items/good"},
      {"name": "Hud", "components": [{"type": "TestPart", "fields": {"bone": "#Nope"}}]}]})");
  Write("notes.txt", "not an asset");

  const AssetFiles files = ListAssetFiles(dir.path());
  EXPECT_EQ(files.models, (std::vector<std::string>{"models/blob"}));
  EXPECT_EQ(files.templates, (std::vector<std::string>{"items/bad", "items/complains", "items/good",
                                                       "items/unknown_mesh"}));
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path().string(), out), 1);
  EXPECT_EQ(out.str(),
            "models/blob.json: blobby: mesh: unknown mesh \"blobby\"\n"
            "items/bad.json: Bad: TestPart.speeed: unknown field (TestPart has fields: count, "
            "speed, on, label, v2, v3, v4, turn, color, kind, tags, target, other, bone, chain, "
            "weights, kinds)\n"
            "scene.json: Hud: TestPart.bone: #Nope resolves to nothing\n"
            "items/complains.json: Complainer on C has no data\n"
            "items/unknown_mesh.json: U/Body: MeshRenderer.mesh: unknown mesh \"models/blob\"\n");
}

}  // namespace
}  // namespace hatch::testing
