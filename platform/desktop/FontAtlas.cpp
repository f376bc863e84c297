/*
 * Turns three font files into one square coverage bitmap and two glyph tables, one for regular and
 * one for bold, and answers lookups from them. Build and Load both go through Make, which gathers
 * the wanted characters, tries the cache if asked to, and otherwise reads the fonts, finds the
 * smallest size that holds the glyphs, draws them and converts their metrics to units of text
 * size. Make and Decode assign the members only once everything has succeeded, so a failed call
 * leaves the earlier atlas as it was.
 */
#include "platform/desktop/FontAtlas.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include "platform/desktop/CacheFiles.h"
#include "platform/desktop/GlTexture.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/ui/Utf8.h"

namespace hatch {
namespace {

// `info` keeps a pointer into `data`. Moving a Font keeps the vector's buffer and so the pointer,
// but a copy's `info` would still point into the source's bytes.
struct Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

// One sized read: the fallback font alone is megabytes.
std::optional<Font> LoadFont(const char* path, std::string& error) {
  Font font;
  // Opened at the end so that tellg gives the size; a file that cannot be opened counts as size 0
  // and leaves `data` empty.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
  if (size > 0) {
    font.data.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(font.data.data()), size)) font.data.clear();
  }
  // The empty test has to come first: stb_truetype takes a bare pointer without a length and reads
  // the header through it.
  if (font.data.empty() || !stbtt_InitFont(&font.info, font.data.data(),
                                           stbtt_GetFontOffsetForIndex(font.data.data(), 0))) {
    error = fmt::format("Font {} cannot be read", path);
    return std::nullopt;
  }
  return font;
}

// The set removes duplicates and sorts, so two texts with the same characters in another order
// give the same cache key and the same packing order.
std::set<char32_t> CodePoints(std::string_view text) {
  std::set<char32_t> all;
  const std::pair<char32_t, char32_t> ranges[] = {
      {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x370, 0x3FF},
      {0x400, 0x45F},   {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
      {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0xFFFD, 0xFFFD}};
  for (auto [first, last] : ranges)
    for (char32_t c = first; c <= last; ++c) all.insert(c);
  for (std::size_t pos = 0; pos < text.size();) {
    // The call moves `pos` on; the loop has no step of its own.
    const char32_t c = NextCodePoint(text, pos);
    // Control characters such as line breaks have nothing to draw.
    if (c >= 0x20) all.insert(c);
  }
  return all;
}

// One font's share of the atlas: which characters it bakes and where they landed.
struct Range {
  const Font* font;
  std::vector<int> codePoints;
  std::vector<stbtt_packedchar> packed;
  // Regular and fallback point to the same map, so a character may be in only one of those two
  // ranges.
  std::unordered_map<char32_t, FontAtlas::Glyph>* glyphs;
  // Points into `codePoints` and `packed`, so neither vector may grow between packing and
  // rendering.
  stbtt_pack_range range{};
};

// Places every glyph in a square atlas of `size`, without drawing any; false when they do
// not all fit. On success `context` is left open for RenderPacked.
bool PackRects(int size, std::vector<Range>& ranges, stbtt_pack_context& context,
               std::vector<stbrp_rect>& rects) {
  // Null pixels, because only places are wanted yet. The padding of 1 keeps a texel between
  // glyphs, so linear filtering at an edge does not pick up the neighbour.
  if (!stbtt_PackBegin(&context, nullptr, size, size, 0, 1, nullptr)) return false;
  std::size_t total = 0;
  for (const Range& r : ranges) total += r.codePoints.size();
  rects.assign(total, {});
  stbrp_rect* next = rects.data();
  for (Range& r : ranges) {
    // RenderPacked skips empty ranges in the same way; both walk `rects` in step, so the two loops
    // must stay alike.
    if (r.codePoints.empty()) continue;
    r.packed.assign(r.codePoints.size(), {});
    r.range = {};
    r.range.font_size = FontAtlas::kBakeSize;
    r.range.array_of_unicode_codepoints = r.codePoints.data();
    r.range.num_chars = static_cast<int>(r.codePoints.size());
    r.range.chardata_for_range = r.packed.data();
    const int count = stbtt_PackFontRangesGatherRects(&context, &r.font->info, &r.range, 1, next);
    stbtt_PackFontRangesPackRects(&context, next, count);
    next += count;
  }
  const bool fits = std::all_of(rects.begin(), rects.end(),
                                [](const stbrp_rect& rect) { return rect.was_packed != 0; });
  // Closes a failed attempt, since the next size begins the context afresh.
  if (!fits) stbtt_PackEnd(&context);
  return fits;
}

// Rasterises each glyph once, into the places PackRects found; closes the context.
void RenderPacked(int size, std::vector<Range>& ranges, stbtt_pack_context& context,
                  std::vector<stbrp_rect>& rects, std::vector<std::uint8_t>& pixels) {
  // Zeroed first, because the gaps between glyphs are never drawn and must read as no coverage.
  pixels.assign(static_cast<std::size_t>(size) * size, 0);
  // The buffer that PackRects left out; `size` must be the one packed with, as the context took
  // its row stride from it.
  context.pixels = pixels.data();
  stbrp_rect* next = rects.data();
  for (Range& r : ranges) {
    if (r.codePoints.empty()) continue;
    stbtt_PackFontRangesRenderIntoRects(&context, &r.font->info, &r.range, 1, next);
    next += r.codePoints.size();
  }
  stbtt_PackEnd(&context);
}

// What a cached atlas was made from: the cache's layout, the bake size, each font file's
// version (path, size and modification time, so a warm start need not read the fonts) and
// the characters asked for.
std::uint64_t CacheKey(const std::set<char32_t>& codePoints) {
  // Raise this when the bytes written by Encode change, or old files would still match the key.
  constexpr std::uint32_t kLayout = 1;
  Hasher hasher;
  hasher.AddValue(kLayout).AddValue(FontAtlas::kBakeSize);
  for (const char* path : {FontAtlas::kRegular, FontAtlas::kBold, FontAtlas::kFallback}) {
    struct stat info {};
    // A missing file hashes as zero size and time, so the key changes once the font appears.
    if (::stat(path, &info) != 0) info = {};
    hasher.Add(path)
        .AddValue(info.st_size)
        .AddValue(info.st_mtim.tv_sec)
        .AddValue(info.st_mtim.tv_nsec);
  }
  for (char32_t c : codePoints) hasher.AddValue(c);
  return hasher.value();
}

}  // namespace

const FontAtlas& FontAtlas::Game() {
  // Runs once, even when several threads call at the same time, so Device::Current() must be ready
  // before the first call, and later changes to the table are not seen.
  static const FontAtlas atlas = [] {
    FontAtlas a;
    const std::optional<std::string> table =
        Device::Current().textAssets->Read("l10n/translation.csv");
    if (!table) Log::Warning("Font atlas: no translation table, base scripts only");
    std::string error;
    if (!a.Load(table.value_or(""), error)) Log::Error("Font atlas: " + error);
    return a;
  }();
  return atlas;
}

bool FontAtlas::Build(std::string_view text, std::string& error) {
  return Make(text, false, error);
}

bool FontAtlas::Load(std::string_view text, std::string& error) {
  return Make(text, true, error);
}

bool FontAtlas::Make(std::string_view text, bool cached, std::string& error) {
  const std::set<char32_t> codePoints = CodePoints(text);
  const std::uint64_t key = cached ? CacheKey(codePoints) : 0;
  // Decode runs inside the lookup and fills this atlas; without a usable entry the code goes on to
  // bake.
  if (cached && CacheFiles::Load(kCacheName, key, [this](auto bytes) { return Decode(bytes); }))
    return true;

  // All three fonts are required, even if the text needs nothing from the fallback; `error` names
  // the first that fails.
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
  for (char32_t c : codePoints) {
    const int cp = static_cast<int>(c);
    // Glyph index 0 means that the font lacks the character. Regular wins over fallback, bold is
    // baked only beside a regular glyph, and a character in neither regular nor fallback is left
    // out, so Find answers with '?'.
    if (stbtt_FindGlyphIndex(&regular->info, cp)) {
      ranges[0].codePoints.push_back(cp);
      if (stbtt_FindGlyphIndex(&bold->info, cp)) ranges[1].codePoints.push_back(cp);
    } else if (stbtt_FindGlyphIndex(&fallback->info, cp)) {
      ranges[2].codePoints.push_back(cp);
    }
  }

  // Only the places are tried at growing sizes; the glyphs are drawn once, at the size
  // that holds them.
  int size = 512;
  stbtt_pack_context context;
  std::vector<stbrp_rect> rects;
  // Tries 512, 1024, 2048 and 4096 in turn; Decode accepts nothing larger than this last size.
  while (!PackRects(size, ranges, context, rects)) {
    if (size >= 4096) {
      error = "the glyphs do not fit a 4096 × 4096 atlas";
      return false;
    }
    size *= 2;
  }
  std::vector<std::uint8_t> pixels;
  RenderPacked(size, ranges, context, rects, pixels);

  for (Range& r : ranges)
    for (std::size_t i = 0; i < r.codePoints.size(); ++i) {
      const stbtt_packedchar& p = r.packed[i];
      // Dividing by the bake size gives values per unit of text size: an advance of 24 pixels
      // becomes 0.5, which is 10 at size 20. stb_truetype's y runs down, so the signs flip and top
      // and bottom swap: yoff -36 and yoff2 0 give a quad from 0 to 0.75.
      const float unit = 1.f / kBakeSize;
      (*r.glyphs)[static_cast<char32_t>(r.codePoints[i])] = {
          Vec2(p.x0, p.y0) / static_cast<float>(size), Vec2(p.x1, p.y1) / static_cast<float>(size),
          Vec2(p.xoff, -p.yoff2) * unit, Vec2(p.xoff2, -p.yoff) * unit, p.xadvance * unit};
    }

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&regular->info, &ascent, &descent, &lineGap);
  // Comes to 1 / (ascent - descent) in font units, so the two results add up to 1. With ascent
  // 1900 and descent -500 they are about 0.79 and 0.21; the font's descent is negative, hence the
  // sign change below.
  const float scale = stbtt_ScaleForPixelHeight(&regular->info, kBakeSize) / kBakeSize;
  ascent_ = ascent * scale;
  descent_ = -descent * scale;

  width_ = height_ = size;
  coverage_ = std::move(pixels);
  regular_ = std::move(regularGlyphs);
  bold_ = std::move(boldGlyphs);
  // Encode reads the members, so this has to follow their assignment.
  if (cached) CacheFiles::Store(kCacheName, key, Encode());
  return true;
}

// The order written here is the order Decode reads. Each glyph carries its code point, so the
// map's unspecified order does no harm.
std::vector<std::uint8_t> FontAtlas::Encode() const {
  ByteWriter out;
  out.Put(width_);
  out.Put(height_);
  out.Put(ascent_);
  out.Put(descent_);
  for (const auto* glyphs : {&regular_, &bold_}) {
    out.Put(static_cast<std::uint32_t>(glyphs->size()));
    for (const auto& [codePoint, glyph] : *glyphs) {
      out.Put(static_cast<std::uint32_t>(codePoint));
      out.Put(glyph);
    }
  }
  out.Put(std::span<const std::uint8_t>(coverage_));
  return std::move(out.bytes());
}

// Reads into locals and touches the members only after the last check.
bool FontAtlas::Decode(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  int width = 0, height = 0;
  float ascent = 0, descent = 0;
  in.Get(width), in.Get(height), in.Get(ascent), in.Get(descent);
  // Checked before the product below, which then stays within 4096 × 4096 bytes.
  if (!in.ok() || width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  std::unordered_map<char32_t, Glyph> glyphs[2];
  for (auto& map : glyphs) {
    std::uint32_t count = 0;
    // Each entry takes more than sizeof(Glyph) bytes, so a larger count must be damage; rejecting
    // it avoids a huge reserve.
    if (!in.Get(count) || count > bytes.size() / sizeof(Glyph)) return false;
    map.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t codePoint = 0;
      Glyph glyph;
      if (!in.Get(codePoint) || !in.Get(glyph)) return false;
      map[static_cast<char32_t>(codePoint)] = glyph;
    }
  }
  const std::span<const std::uint8_t> coverage =
      in.Take(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Bytes left over mean that the data does not have this layout.
  if (!in.atEnd()) return false;
  width_ = width;
  height_ = height;
  ascent_ = ascent;
  descent_ = descent;
  regular_ = std::move(glyphs[0]);
  bold_ = std::move(glyphs[1]);
  coverage_.assign(coverage.begin(), coverage.end());
  return true;
}

// Tries bold, then regular, then the regular '?'. The pointer leads into the map, so it holds only
// until the atlas is built or loaded again.
const FontAtlas::Glyph* FontAtlas::Find(char32_t codePoint, bool bold) const {
  if (bold)
    if (auto it = bold_.find(codePoint); it != bold_.end()) return &it->second;
  if (auto it = regular_.find(codePoint); it != regular_.end()) return &it->second;
  if (auto it = regular_.find(U'?'); it != regular_.end()) return &it->second;
  return nullptr;
}

// Uses the same fallbacks as Find, so the width belongs to the glyph that Find returns; without
// any glyph it is 0.
float FontAtlas::Advance(char32_t codePoint, float size, bool bold) const {
  const Glyph* g = Find(codePoint, bold);
  return g ? g->advance * size : 0.f;
}

Vec2 FontAtlas::Measure(std::string_view text, float size) const {
  return MeasureText({TextRun{std::string(text), -1, TextStyle{Color{}, size, false}}}, *this);
}

// Needs a current GL context.
unsigned FontAtlas::CreateTexture() const {
  return CreateTexture2D(GL_R8, GL_RED, width_, height_, coverage_.data());
}

}  // namespace hatch
