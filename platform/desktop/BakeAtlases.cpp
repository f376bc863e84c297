// The build's atlas baker: bakes the game's font atlas (the base scripts and every character
// of the translation table) and paints its sprite atlas into a folder, as the cache would keep
// them, so that the game's first start loads them (CacheFiles::SetBakedFolder) instead of
// rasterising. Their keys are the cache's own: a font or a table changed after the build makes
// the game bake afresh into its cache, as before.
//
//   bake_atlases build/release/baked assets/l10n/translation.csv
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/desktop/CacheFiles.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/SpriteAtlas.h"

int main(int argc, char** argv) {
  using namespace hatch;
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: bake_atlases OUTPUT_FOLDER TRANSLATION_TABLE\n";
    return 2;
  }
  const fs::path folder = argv[1];
  std::ifstream table(argv[2], std::ios::binary);
  if (!table) {
    std::cerr << "bake_atlases: cannot read " << argv[2] << '\n';
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(table), {}};
  // Baked afresh every time, so the files are newer than what they were made from.
  CacheFiles::SetFolder(folder);
  std::error_code ignored;
  fs::remove(CacheFiles::PathOf(FontAtlas::kCacheName), ignored);
  fs::remove(CacheFiles::PathOf(SpriteAtlas::kCacheName), ignored);
  // A machine without the fonts still builds: the game then logs the missing fonts itself.
  std::string error;
  FontAtlas font;
  if (!font.Load(text, error)) std::cerr << "bake_atlases: no font atlas baked (" << error << ")\n";
  const SpriteAtlas sprites(SpriteAtlas::GameIcons());
  if (!fs::exists(CacheFiles::PathOf(SpriteAtlas::kCacheName))) {
    std::cerr << "bake_atlases: " << CacheFiles::PathOf(SpriteAtlas::kCacheName)
              << " was not written\n";
    return 1;
  }
  return 0;
}
