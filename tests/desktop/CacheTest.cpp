// The cache beside the save file: only an exact, whole file is trusted; anything else is
// rebuilt, and what comes back from the cache equals what a fresh build makes.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/CacheFiles.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/SpriteAtlas.h"
#include "tests/desktop/GlFixture.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {

namespace fs = std::filesystem;

// Points the cache at a fresh folder for one test.
class CacheFolder {
 public:
  CacheFolder() { CacheFiles::SetFolder(temp.path() / "cache"); }
  ~CacheFolder() { CacheFiles::SetFolder({}); }
  test::TempDir temp;
};

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Whatever the decoder is handed, or nothing when it is not called.
std::vector<std::uint8_t> Loaded(std::uint64_t key) {
  std::vector<std::uint8_t> got;
  CacheFiles::Load("blob", key, [&](std::span<const std::uint8_t> bytes) {
    got.assign(bytes.begin(), bytes.end());
    return true;
  });
  return got;
}

TEST(CacheFiles, GivesBackOnlyAWholeFileOfTheSameKey) {
  const CacheFolder folder;
  const std::vector<std::uint8_t> blob = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_TRUE(CacheFiles::Store("blob", 42, blob));
  EXPECT_EQ(Loaded(42), blob);
  EXPECT_TRUE(Loaded(43).empty()) << "a stale key is ignored";

  const fs::path file = CacheFiles::PathOf("blob");
  const std::vector<std::uint8_t> whole = FileBytes(file);
  struct Damage {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> flipped = whole, truncated = whole, header = whole;
  flipped.back() ^= 0x10;
  truncated.pop_back();
  header.resize(10);
  for (const Damage& d : {Damage{"a flipped byte", flipped}, Damage{"a lost byte", truncated},
                          Damage{"half a header", header}, Damage{"nothing", {}}}) {
    WriteBytes(file, d.bytes);
    EXPECT_TRUE(Loaded(42).empty()) << d.what << " is trusted";
  }
  // A decoder that rejects the bytes makes the load fail too.
  ASSERT_TRUE(CacheFiles::Store("blob", 42, blob));
  EXPECT_FALSE(CacheFiles::Load("blob", 42, [](auto) { return false; }));
  // The write went through a temporary file that is gone.
  for (const auto& entry : fs::directory_iterator(CacheFiles::folder()))
    EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
}

TEST(CacheFiles, WithoutAFolderKeepsNothing) {
  CacheFiles::SetFolder({});
  EXPECT_FALSE(CacheFiles::Store("blob", 1, std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(Loaded(1).empty());
}

// The build's baked files are read after the cache, never written, and a stale or damaged
// file in the cache does not hide a good baked one.
TEST(CacheFiles, TheBakedFolderIsTriedAfterTheCacheAndNeverWritten) {
  const CacheFolder folder;
  const fs::path baked = folder.temp.path() / "baked";
  const std::vector<std::uint8_t> shipped = {7, 7, 7}, cached = {1, 2};
  CacheFiles::SetFolder(baked);
  ASSERT_TRUE(CacheFiles::Store("blob", 42, shipped));
  CacheFiles::SetFolder(folder.temp.path() / "cache");
  CacheFiles::SetBakedFolder(baked);

  EXPECT_EQ(Loaded(42), shipped) << "an empty cache did not fall back to the baked file";
  EXPECT_TRUE(Loaded(43).empty()) << "a baked file of another key was taken";
  ASSERT_TRUE(CacheFiles::Store("blob", 42, cached));
  EXPECT_EQ(Loaded(42), cached) << "the baked file came before the cache";
  EXPECT_EQ(FileBytes(baked / "blob.bin").size(), FileBytes(CacheFiles::PathOf("blob")).size() + 1)
      << "the store went to the baked folder";
  WriteBytes(CacheFiles::PathOf("blob"), {1, 2, 3});
  EXPECT_EQ(Loaded(42), shipped) << "a damaged cache file hid the baked one";
  CacheFiles::SetBakedFolder({});
}

void ExpectSameAtlas(const FontAtlas& a, const FontAtlas& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  EXPECT_TRUE(a.coverage() == b.coverage()) << "the glyph pixels differ";
  EXPECT_EQ(a.Ascent(10.f), b.Ascent(10.f));
  EXPECT_EQ(a.Descent(10.f), b.Descent(10.f));
  for (char32_t c : {U'A', U'g', U'é', U'Ж', U'界', U'€', U'\u2026'})
    for (bool bold : {false, true}) {
      const FontAtlas::Glyph* x = a.Find(c, bold);
      const FontAtlas::Glyph* y = b.Find(c, bold);
      ASSERT_TRUE(x && y);
      EXPECT_EQ(x->uvMin, y->uvMin);
      EXPECT_EQ(x->uvMax, y->uvMax);
      EXPECT_EQ(x->quadMin, y->quadMin);
      EXPECT_EQ(x->quadMax, y->quadMax);
      EXPECT_EQ(x->advance, y->advance);
    }
}

TEST(FontAtlasCache, ACachedAtlasEqualsAFreshOneAndADamagedCacheIsRebaked) {
  const CacheFolder folder;
  const std::string text = "こんにちは世界";
  std::string error;
  FontAtlas fresh;
  ASSERT_TRUE(fresh.Build(text, error)) << error;

  FontAtlas first;
  ASSERT_TRUE(first.Load(text, error)) << error;
  const fs::path file = CacheFiles::PathOf(FontAtlas::kCacheName);
  ASSERT_TRUE(fs::exists(file)) << "the first load bakes and keeps the atlas";
  ExpectSameAtlas(fresh, first);

  FontAtlas cached;
  ASSERT_TRUE(cached.Load(text, error)) << error;
  ExpectSameAtlas(fresh, cached);

  // A damaged file is ignored, rebaked and replaced with a good one.
  std::vector<std::uint8_t> bytes = FileBytes(file);
  bytes[bytes.size() / 2] ^= 0xFF;
  WriteBytes(file, bytes);
  FontAtlas repaired;
  ASSERT_TRUE(repaired.Load(text, error)) << error;
  ExpectSameAtlas(fresh, repaired);
  EXPECT_NE(FileBytes(file), bytes);

  // Another text is another glyph set: the cache of the first is not taken for it.
  FontAtlas other;
  ASSERT_TRUE(other.Load("Ω only", error)) << error;
  EXPECT_EQ(other.Find(U'界', false), other.Find(U'?', false)) << "a stale atlas was used";
}

void ExpectSameSprites(const SpriteAtlas& a, const SpriteAtlas& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  EXPECT_TRUE(a.rgba() == b.rgba()) << "the icon pixels differ";
  ASSERT_EQ(a.sprites().size(), b.sprites().size());
  for (std::size_t i = 0; i < a.sprites().size(); ++i) {
    EXPECT_EQ(a.sprites()[i].name, b.sprites()[i].name);
    EXPECT_EQ(a.sprites()[i].uvMin, b.sprites()[i].uvMin);
    EXPECT_EQ(a.sprites()[i].uvMax, b.sprites()[i].uvMax);
  }
}

TEST(SpriteAtlasCache, ALaterStartLoadsTheSamePixelsAndAChangedOrDamagedFileIsRepainted) {
  const CacheFolder folder;
  const std::vector<SpriteAtlas::Icon> icons = SpriteAtlas::GameIcons();
  const SpriteAtlas painted(icons);
  EXPECT_FALSE(painted.fromCache());
  const fs::path file = CacheFiles::PathOf(SpriteAtlas::kCacheName);
  ASSERT_TRUE(fs::exists(file)) << "the first start keeps the atlas";
  const SpriteAtlas loaded(icons);
  EXPECT_TRUE(loaded.fromCache());
  ExpectSameSprites(painted, loaded);

  // Any change to a recipe is another atlas: the old file is not taken for it.
  using Icons = std::vector<SpriteAtlas::Icon>;
  struct Change {
    const char* what;
    std::function<void(Icons&)> apply;
  };
  const Change changes[] = {
      {"a colour", [](Icons& i) { i[1].layers[1].color.g = 0.2f; }},
      {"a polygon point", [](Icons& i) { i[2].layers[0].points[0].y = -0.6f; }},
      {"a shape's size",
       [](Icons& i) {
         i[4].layers[0].size = {0.5f, 0.5f};
       }},
      {"a shape's kind", [](Icons& i) { i[4].layers[0].shape = SpriteAtlas::Layer::Shape::Ring; }},
      {"another icon", [](Icons& i) { i.push_back(i[1]), i.back().name = "coin2"; }},
  };
  for (const Change& change : changes) {
    Icons changed = icons;
    change.apply(changed);
    const SpriteAtlas repainted(changed);
    EXPECT_FALSE(repainted.fromCache()) << change.what;
    EXPECT_FALSE(repainted.rgba() == painted.rgba()) << change.what;
    const SpriteAtlas again(changed);
    EXPECT_TRUE(again.fromCache()) << change.what << ": the repainted atlas replaces the file";
    ExpectSameSprites(repainted, again);
  }

  // A damaged file is ignored, repainted and replaced with a good one.
  const SpriteAtlas restored(icons);
  EXPECT_FALSE(restored.fromCache());
  std::vector<std::uint8_t> bytes = FileBytes(file);
  bytes[bytes.size() / 2] ^= 0xFF;
  WriteBytes(file, bytes);
  const SpriteAtlas repaired(icons);
  EXPECT_FALSE(repaired.fromCache());
  ExpectSameSprites(painted, repaired);
  EXPECT_NE(FileBytes(file), bytes);
  EXPECT_TRUE(SpriteAtlas(icons).fromCache());
}

class ProgramCache : public testing::GlFixture {
 protected:
  const CacheFolder folder;

  // A linked program that draws: its uniforms are there.
  static void ExpectWorking(const GlProgram& program) {
    ASSERT_NE(program.id(), 0u);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_GE(program.Location("uScreen"), 0);
  }
};

TEST_F(ProgramCache, ABinaryIsReusedAndARefusedOneIsCompiledAgain) {
  ASSERT_TRUE(opened);
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) GTEST_SKIP() << "this driver hands out no program binaries";
  std::string error;
  GlProgram compiled;
  ASSERT_TRUE(compiled.Build("ui.vert", "ui.frag", window.dialect(), error)) << error;
  ExpectWorking(compiled);
  const fs::path file = CacheFiles::PathOf("program-ui.vert-ui.frag");
  ASSERT_TRUE(fs::exists(file));

  GlProgram loaded;
  ASSERT_TRUE(loaded.Build("ui.vert", "ui.frag", window.dialect(), error)) << error;
  ExpectWorking(loaded);

  // Junk under another key is stale; junk under the right key (read back from the file's
  // header, after the magic and the format) is a binary the driver refuses. Both are
  // compiled afresh and replaced.
  std::uint64_t key = 0;
  std::memcpy(&key, FileBytes(file).data() + 16, sizeof key);
  const std::vector<std::uint8_t> junk(64, 0xAB);
  for (std::uint64_t junkKey : {key + 1, key}) {
    ASSERT_TRUE(CacheFiles::Store("program-ui.vert-ui.frag", junkKey, junk));
    const std::vector<std::uint8_t> bad = FileBytes(file);
    GlProgram rebuilt;
    ASSERT_TRUE(rebuilt.Build("ui.vert", "ui.frag", window.dialect(), error)) << error;
    ExpectWorking(rebuilt);
    EXPECT_NE(FileBytes(file), bad);
  }
}

}  // namespace
}  // namespace hatch
