#include "platform/desktop/FontAtlas.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "platform/desktop/GlTexture.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/ui/Utf8.h"

namespace hatch {
namespace {

struct Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

std::optional<Font> LoadFont(const char* path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  Font font;
  font.data.assign(std::istreambuf_iterator<char>(file), {});
  if (font.data.empty() || !stbtt_InitFont(&font.info, font.data.data(),
                                           stbtt_GetFontOffsetForIndex(font.data.data(), 0))) {
    error = fmt::format("Font {} cannot be read", path);
    return std::nullopt;
  }
  return font;
}

std::set<char32_t> CodePoints(std::string_view text) {
  std::set<char32_t> all;
  const std::pair<char32_t, char32_t> ranges[] = {
      {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x370, 0x3FF},
      {0x400, 0x45F},   {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
      {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0xFFFD, 0xFFFD}};
  for (auto [first, last] : ranges)
    for (char32_t c = first; c <= last; ++c) all.insert(c);
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = NextCodePoint(text, pos);
    if (c >= 0x20) all.insert(c);
  }
  return all;
}

// One font's share of the atlas: which characters it bakes and where they landed.
struct Range {
  const Font* font;
  std::vector<int> codePoints;
  std::vector<stbtt_packedchar> packed;
  std::unordered_map<char32_t, FontAtlas::Glyph>* glyphs;
};

bool Pack(int size, std::vector<Range>& ranges, std::vector<std::uint8_t>& pixels) {
  pixels.assign(static_cast<std::size_t>(size) * size, 0);
  stbtt_pack_context context;
  if (!stbtt_PackBegin(&context, pixels.data(), size, size, 0, 1, nullptr)) return false;
  bool ok = true;
  for (Range& r : ranges) {
    if (r.codePoints.empty()) continue;
    r.packed.assign(r.codePoints.size(), {});
    stbtt_pack_range range{};
    range.font_size = FontAtlas::kBakeSize;
    range.array_of_unicode_codepoints = r.codePoints.data();
    range.num_chars = static_cast<int>(r.codePoints.size());
    range.chardata_for_range = r.packed.data();
    ok = ok && stbtt_PackFontRanges(&context, r.font->data.data(), 0, &range, 1);
  }
  stbtt_PackEnd(&context);
  return ok;
}

}  // namespace

const FontAtlas& FontAtlas::Game() {
  static const FontAtlas atlas = [] {
    FontAtlas a;
    const std::optional<std::string> table =
        Device::Current().textAssets->Read("l10n/translation.csv");
    if (!table) Log::Warning("Font atlas: no translation table, base scripts only");
    std::string error;
    if (!a.Build(table.value_or(""), error)) Log::Error("Font atlas: " + error);
    return a;
  }();
  return atlas;
}

bool FontAtlas::Build(std::string_view text, std::string& error) {
  std::optional<Font> regular = LoadFont(kRegular, error);
  if (!regular) return false;
  std::optional<Font> bold = LoadFont(kBold, error);
  if (!bold) return false;
  std::optional<Font> fallback = LoadFont(kFallback, error);
  if (!fallback) return false;

  std::unordered_map<char32_t, Glyph> regularGlyphs, boldGlyphs;
  std::vector<Range> ranges{{&*regular, {}, {}, &regularGlyphs},
                            {&*bold, {}, {}, &boldGlyphs},
                            {&*fallback, {}, {}, &regularGlyphs}};
  for (char32_t c : CodePoints(text)) {
    const int cp = static_cast<int>(c);
    if (stbtt_FindGlyphIndex(&regular->info, cp)) {
      ranges[0].codePoints.push_back(cp);
      if (stbtt_FindGlyphIndex(&bold->info, cp)) ranges[1].codePoints.push_back(cp);
    } else if (stbtt_FindGlyphIndex(&fallback->info, cp)) {
      ranges[2].codePoints.push_back(cp);
    }
  }

  int size = 512;
  std::vector<std::uint8_t> pixels;
  while (!Pack(size, ranges, pixels)) {
    if (size >= 4096) {
      error = "the glyphs do not fit a 4096 × 4096 atlas";
      return false;
    }
    size *= 2;
  }

  for (Range& r : ranges)
    for (std::size_t i = 0; i < r.codePoints.size(); ++i) {
      const stbtt_packedchar& p = r.packed[i];
      const float unit = 1.f / kBakeSize;
      (*r.glyphs)[static_cast<char32_t>(r.codePoints[i])] = {
          Vec2(p.x0, p.y0) / static_cast<float>(size), Vec2(p.x1, p.y1) / static_cast<float>(size),
          Vec2(p.xoff, -p.yoff2) * unit, Vec2(p.xoff2, -p.yoff) * unit, p.xadvance * unit};
    }

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&regular->info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&regular->info, kBakeSize) / kBakeSize;
  ascent_ = ascent * scale;
  descent_ = -descent * scale;

  width_ = height_ = size;
  coverage_ = std::move(pixels);
  regular_ = std::move(regularGlyphs);
  bold_ = std::move(boldGlyphs);
  return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codePoint, bool bold) const {
  if (bold)
    if (auto it = bold_.find(codePoint); it != bold_.end()) return &it->second;
  if (auto it = regular_.find(codePoint); it != regular_.end()) return &it->second;
  if (auto it = regular_.find(U'?'); it != regular_.end()) return &it->second;
  return nullptr;
}

float FontAtlas::Advance(char32_t codePoint, float size, bool bold) const {
  const Glyph* g = Find(codePoint, bold);
  return g ? g->advance * size : 0.f;
}

Vec2 FontAtlas::Measure(std::string_view text, float size) const {
  return MeasureText({TextRun{std::string(text), -1, TextStyle{Color{}, size, false}}}, *this);
}

unsigned FontAtlas::CreateTexture() const {
  return CreateTexture2D(GL_R8, GL_RED, width_, height_, coverage_.data());
}

}  // namespace hatch
