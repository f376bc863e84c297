#pragma once
// Glyphs of the shipped system fonts, rasterised with stb_truetype into one coverage
// atlas: DejaVu Sans (regular and bold) for Latin, Greek and Cyrillic, Droid Sans Fallback
// for what DejaVu lacks (Japanese, Chinese). Baked at one size and scaled to any size.
// The game's atlas is kept in the cache folder (see CacheFiles) under a key of each font
// file's path, size and modification time and of the characters, so a start with unchanged
// fonts and table loads it instead.
//
//   FontAtlas atlas;
//   std::string error;
//   if (!atlas.Load(translationTable, error)) Log::Error(error);
//   const FontAtlas::Glyph* a = atlas.Find(U'a', false);
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Types.h"
#include "platform/ui/TextLayout.h"

namespace hatch {

class FontAtlas final : public GlyphMetrics {
 public:
  static constexpr float kBakeSize = 48.f;  // pixels of a line, as baked
  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kFallback =
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  static constexpr const char* kCacheName = "font-atlas";

  // Per unit of text size, y up from the pen on the baseline.
  struct Glyph {
    Vec2 uvMin, uvMax;      // v = 0 at the atlas's first row
    Vec2 quadMin, quadMax;  // the bitmap's corners
    float advance = 0.f;
  };

  // The game's atlas: the base scripts and every character of the translation table.
  // Loaded on first use (from any thread); a failure is logged and leaves an atlas without
  // glyphs.
  static const FontAtlas& Game();

  // Bakes ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic and every character of
  // `text` (UTF-8). False with the reason when a font cannot be read or the glyphs do
  // not fit the largest atlas.
  bool Build(std::string_view text, std::string& error);
  // As Build, but takes the cached atlas when it was made from these fonts and
  // characters, and otherwise bakes and caches it.
  bool Load(std::string_view text, std::string& error);

  // The glyph of a character; bold falls back to regular, and a character no font has
  // to '?'. Null only for an atlas that was never built.
  const Glyph* Find(char32_t codePoint, bool bold) const;
  bool Has(char32_t codePoint) const { return regular_.contains(codePoint); }

  float Advance(char32_t codePoint, float size, bool bold) const override;
  float Ascent(float size) const override { return ascent_ * size; }
  float Descent(float size) const override { return descent_ * size; }
  // Width and height of plain text at a size, lines broken only at '\n'.
  Vec2 Measure(std::string_view text, float size) const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& coverage() const { return coverage_; }
  // A new single-channel GL texture (coverage in red); the caller deletes it.
  unsigned CreateTexture() const;

 private:
  bool Make(std::string_view text, bool cached, std::string& error);
  std::vector<std::uint8_t> Encode() const;
  // False, leaving the atlas as it was, for bytes that are not a whole atlas.
  bool Decode(std::span<const std::uint8_t> bytes);

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> coverage_;
  std::unordered_map<char32_t, Glyph> regular_, bold_;
  float ascent_ = 0.8f, descent_ = 0.2f;
};

}  // namespace hatch
