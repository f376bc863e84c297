/*
 * Runs CheckAssets on the repository's own assets/ and on small folders that the tests write, and
 * checks both its return value and its printed report. Good data gives 0 and a line starting
 * "assets ok: ", bad data gives 1 and one line per problem, led by the file at fault. The fixture
 * hands each test an empty temporary folder, so a test first writes its files and then runs the
 * check on the whole folder.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetChecker.h"
#include "platform/assets/AssetFiles.h"
#include "tests/support/TempDir.h"

namespace hatch::testing {
namespace {

using ::testing::HasSubstr;

TEST(CheckAssets, TheShippedAssetsAreClean) {
  std::ostringstream out;
  EXPECT_EQ(CheckAssets("assets", out), 0) << out.str();
  EXPECT_THAT(out.str(), ::testing::StartsWith("assets ok: "));
}

class BrokenAssets : public ::testing::Test {
 protected:
  // The folders must exist first, since a file stream does not create them. The stream is a
  // temporary, closed at the end of its statement, so the text is on disk before the check reads
  // it.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = dir.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  hatch::test::TempDir dir;
};

TEST_F(BrokenAssets, EveryErrorIsPrintedAndTheCheckFails) {
  // One bad model shows up twice in the report: under its own file for the mesh "blobby", and
  // under items/unknown_mesh.json, because a model that failed to load is unknown to whatever uses
  // it.
  Write("models/blob.json", R"({"parts": [{"mesh": "blobby"}]})");
  Write("items/good.json", R"({"name": "Good", "components": [{"type": "MeshRenderer",
      "fields": {"mesh": "box"}}]})");
  Write("items/bad.json", R"({"name": "Bad", "components": [{"type": "TestPart",
      "fields": {"speeed": 2}}]})");
  Write("items/unknown_mesh.json", R"({"name": "U", "children": [{"name": "Body",
      "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/blob"}}]}]})");
  // Nothing is misspelled here, yet the check must fail on it: the report line carries the file
  // and the component's complaint, without a field name.
  Write("items/complains.json", R"({"name": "C", "components": [{"type": "TestComplainer"}]})");
  Write("scene.json", R"({"objects": [{"template": "@items/good"},
      {"name": "Hud", "components": [{"type": "TestPart", "fields": {"bone": "#Nope"}}]}]})");
  Write("notes.txt", "not an asset");

  // The lists hold paths without ".json", sorted by name, so "items/bad" comes first although
  // items/good.json was written before it. Neither scene.json nor notes.txt belongs in them.
  const AssetFiles files = ListAssetFiles(dir.path());
  EXPECT_EQ(files.models, (std::vector<std::string>{"models/blob"}));
  EXPECT_EQ(files.templates, (std::vector<std::string>{"items/bad", "items/complains", "items/good",
                                                       "items/unknown_mesh"}));
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path().string(), out), 1);
  // The whole text is compared, which fixes the order too: the model first, then the misspelled
  // field and the scene's dead reference, and only then the unknown mesh and the complaint.
  EXPECT_EQ(
      out.str(),
      "models/blob.json: blobby: mesh: unknown mesh \"blobby\"\n"
      "items/bad.json: Bad: TestPart.speeed: unknown field (TestPart has fields: count, "
      "speed, on, label, v2, v3, v4, turn, color, cells, box, kind, tags, target, other, "
      "bone, chain, weights, kinds, sprite, sound, spawn, meshes)\n"
      "scene.json: Hud: TestPart.bone: #Nope resolves to nothing\n"
      "items/unknown_mesh.json: U/Body: MeshRenderer.mesh: unknown mesh \"models/blob\": name "
      "a primitive (sphere, box, capsule, cylinder, cone, wedge, plane, torus) or a model, "
      "\"models/<file>\" for models/<file>.json\n"
      "items/complains.json: Complainer on C has no data\n");
}

TEST_F(BrokenAssets, EveryFieldThatNamesAnAssetIsLookedUp) {
  // Four letters are enough: the test expects no line about click.wav, so the name is checked
  // against the folder and not the sound data.
  Write("sounds/click.wav", "RIFF");
  // The first TestPart is wrong only in meshes[1], and its spawn may name the very template it
  // sits in. The second is wrong in all three of its fields.
  Write("items/names.json", R"({"name": "N", "children": [{"name": "Part", "components": [
      {"type": "TestPart", "fields": {"sprite": "gem", "sound": "click.wav", "spawn": "items/names",
                                      "meshes": ["box", "models/nope"]}},
      {"type": "TestPart", "fields": {"sprite": "gemm", "sound": "clack.wav",
                                      "spawn": "items/gone"}}]}]})");
  Write("scene.json", R"({"objects": [{"name": "Hud", "components": [
      {"type": "Image", "fields": {"sprite": "knob"}}]}]})");
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path().string(), out), 1);
  const std::string text = out.str();
  EXPECT_THAT(text, HasSubstr("items/names.json: N/Part: TestPart.meshes[1]: unknown mesh "
                              "\"models/nope\": name a primitive"));
  EXPECT_THAT(text, HasSubstr("items/names.json: N/Part: TestPart.sprite: unknown sprite "
                              "\"gemm\" (the atlas has "));
  EXPECT_THAT(text,
              HasSubstr("items/names.json: N/Part: TestPart.sound: no sound file "
                        "\"clack.wav\" in sounds/ (give the file's name, like \"click.wav\")"));
  EXPECT_THAT(text, HasSubstr("items/names.json: N/Part: TestPart.spawn: template items/gone not "
                              "found: no file items/gone.json in the assets folder"));
  EXPECT_THAT(text, HasSubstr("scene.json: Hud: Image.sprite: unknown sprite \"knob\""));
  // One line from the first part, three from the second and one from the scene make 5, so the
  // valid names gave no line of their own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
}

TEST_F(BrokenAssets, AFolderWhereAFileBelongsIsAnError) {
  struct Case {
    const char* folder;
    const char* error;
  };
  const Case cases[] = {
      {"scene.json", "scene.json: file not found\n"},
      {"items/box.json",
       "scene.json: GameObject: template: template items/box not found: no file items/box.json "
       "in the assets folder\n"},
      {"l10n/translation.csv",
       "scene.json: Localization: Localization.translation: no file \"l10n/translation.csv\" in "
       "the assets folder (a path below it, like \"l10n/translation.csv\"; a folder will not "
       "do)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // A new folder per case, so that the directory put in place by one case cannot spoil the next.
    hatch::test::TempDir fresh;
    const auto root = fresh.path();
    std::filesystem::create_directories(root / "l10n");
    std::ofstream(root / "l10n/translation.csv") << "KEY,English\n";
    std::filesystem::create_directories(root / "items");
    std::ofstream(root / "items/box.json") << R"({"name": "Box"})";
    std::ofstream(root / "scene.json") << R"({"objects": [{"template": "@items/box"},
        {"name": "Localization", "components": [{"type": "Localization"}]}]})";
    // The file has to go before a folder can take its name. The path still exists afterwards, so a
    // check that asked only for existence would miss the error.
    std::filesystem::remove(root / c.folder);
    std::filesystem::create_directories(root / c.folder);
    std::ostringstream out;
    EXPECT_EQ(CheckAssets(root.string(), out), 1);
    EXPECT_EQ(out.str(), c.error);
  }
}

}  // namespace
}  // namespace hatch::testing
