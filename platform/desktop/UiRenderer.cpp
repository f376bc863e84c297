/*
 * Draws a scene's canvases as one triangle list in a single draw call. Render walks the elements
 * in draw order, appending vertices for images and labels to one array, then uploads and draws it
 * over the current frame. Both atlases stay bound for the draw and a flag in the vertex picks
 * between them, so text and images can interleave without a texture change. Init must have
 * succeeded first; until then Render, HidesScene and AddPicture give up at once. Pictures added at
 * run time go into blank cells of the sprite texture, where images find them by name.
 */
#include "platform/desktop/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/SpriteAtlas.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiLayout.h"

namespace hatch {
namespace {

struct Vertex {
  Vec2 position;  // pixels
  Vec2 uv;
  std::uint8_t color[4];
  float glyph;  // 1 samples the font atlas, 0 the sprites
};

// Clamping first keeps the cast in range when a colour runs past 0..1. For example 0.5 gives
// 127.5, which rounds to 128, and 1.7 gives 255.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The GL state the UI pass changes, put back afterwards.
class SavedState {
 public:
  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    // Read before the loop below, which itself moves the active unit.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures_[unit]);
    }
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend_[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend_[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_[3]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation_[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equation_[1]);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    for (int i = 0; i < 4; ++i) enabled_[i] = glIsEnabled(kCapabilities[i]);
  }
  ~SavedState() {
    for (int i = 0; i < 4; ++i)
      enabled_[i] ? glEnable(kCapabilities[i]) : glDisable(kCapabilities[i]);
    glDepthMask(depthMask_);
    glBlendEquationSeparate(static_cast<GLenum>(equation_[0]), static_cast<GLenum>(equation_[1]));
    glBlendFuncSeparate(static_cast<GLenum>(blend_[0]), static_cast<GLenum>(blend_[1]),
                        static_cast<GLenum>(blend_[2]), static_cast<GLenum>(blend_[3]));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    // Rebinding moves the active unit, so the saved unit is put back after this loop. Units 0 and
    // 1 are the ones Draw binds.
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures_[unit]));
    }
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glUseProgram(static_cast<GLuint>(program_));
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  static constexpr GLenum kCapabilities[4] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE,
                                              GL_SCISSOR_TEST};
  // The starting values here and below are GL's own defaults.
  GLint program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, activeTexture_ = GL_TEXTURE0;
  GLint textures_[2] = {0, 0}, viewport_[4] = {0, 0, 0, 0};
  GLint blend_[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO}, equation_[2] = {GL_FUNC_ADD, GL_FUNC_ADD};
  GLboolean depthMask_ = GL_TRUE;
  GLboolean enabled_[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
};

// A label's laid-out glyphs, kept while nothing that shapes them changes.
struct CachedText {
  // Compared as well as the slot, so an entry left in a slot by a label of another generation is
  // laid out afresh.
  std::uint32_t generation = 0;
  std::string text;
  TextStyle style;
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true, wrap = true;
  UiRect box;
  std::vector<PlacedGlyph> glyphs;

  // The label's tint is left out on purpose: AddLabel multiplies it in afterwards, so fading a
  // label costs no new layout. A new label field that affects the layout must be added both here
  // and in Take, or stale glyphs would be drawn.
  bool Matches(const Label& label, const UiRect& rect) const {
    return generation == label.generation() && text == label.text && style == label.baseStyle() &&
           alignment == label.alignment && richText == label.richText && wrap == label.wrap &&
           box.min == rect.min && box.max == rect.max;
  }
  // Field by field, so the text and the glyph list keep their storage.
  void Take(const Label& label, const UiRect& rect) {
    generation = label.generation();
    text = label.text;
    style = label.baseStyle();
    alignment = label.alignment;
    richText = label.richText;
    wrap = label.wrap;
    box = rect;
  }
};

}  // namespace

struct UiRenderer::Impl {
  GlProgram program;
  GLuint vertexArray = 0, buffer = 0, sprites = 0, glyphs = 0;
  // The storage allocated for the buffer, not the bytes in use; Draw grows it and does not shrink
  // it.
  std::size_t bufferBytes = 0;
  bool ready = false;
  int drawCalls = 0, triangles = 0;
  double ownSeconds = 0, submitSeconds = 0;

  // This and the lists below are members so that their storage is reused from frame to frame.
  std::vector<Vertex> vertices;
  std::vector<UiVertex> mesh;
  std::vector<TextRun> runs;  // of the label being laid out
  std::vector<Canvas*> canvases;
  // A new label in a reused slot overwrites the old entry, so the map grows with the slots seen,
  // not with the labels created.
  std::unordered_map<std::uint32_t, CachedText> texts;  // by the label's object slot
  // Names already warned about, so that a missing sprite logs once and not every frame.
  std::unordered_set<std::string> missingSprites;
  // Pictures painted at run time into the atlas's blank cells, by name.
  std::unordered_map<std::string, SpriteAtlas::Sprite> pictures;
  // The index of the next blank cell; it goes up with each picture added and cells are not given
  // back.
  int nextPicture = 0;

  // The names are 0 until Init makes them. Once it has, the GL context must still be current here.
  ~Impl() {
    if (buffer) glDeleteBuffers(1, &buffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (sprites) glDeleteTextures(1, &sprites);
    if (glyphs) glDeleteTextures(1, &glyphs);
  }

  // The corners run bottom left, bottom right, top right, top left, and the two triangles share
  // the diagonal from the first to the third. Positions have y up while v grows downwards, so min
  // takes the larger v: with uvs (0.25, 0.5) and (0.375, 0.75), the bottom left corner gets (0.25,
  // 0.75). The colour and flag in the corner array are placeholders; Push writes the real ones.
  void Quad(const UiPlacement& placed, Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight,
            const Color& color, bool glyph) {
    const Vertex corners[4] = {
        {placed.ToScreen(min), {uvTopLeft.x, uvBottomRight.y}, {}, 0.f},
        {placed.ToScreen({max.x, min.y}), uvBottomRight, {}, 0.f},
        {placed.ToScreen(max), {uvBottomRight.x, uvTopLeft.y}, {}, 0.f},
        {placed.ToScreen({min.x, max.y}), uvTopLeft, {}, 0.f},
    };
    for (int i : {0, 1, 2, 0, 2, 3}) Push(corners[i].position, corners[i].uv, color, glyph);
  }

  void Push(Vec2 position, Vec2 uv, const Color& color, bool glyph) {
    vertices.push_back({position,
                        uv,
                        {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
                        glyph ? 1.f : 0.f});
  }

  // An empty name means a plain rectangle, so it gets the white cell without a warning. Atlas
  // icons are searched before pictures, so a picture that shares an icon's name would not be seen.
  const SpriteAtlas::Sprite& SpriteOf(const Image& image) {
    const SpriteAtlas& atlas = SpriteAtlas::Game();
    if (image.sprite.empty()) return atlas.white();
    if (const SpriteAtlas::Sprite* s = atlas.Find(image.sprite)) return *s;
    if (const auto picture = pictures.find(image.sprite); picture != pictures.end())
      return picture->second;
    if (missingSprites.insert(image.sprite).second)
      Log::Warning("No sprite named " + image.sprite + "; drawn as a plain rectangle");
    return atlas.white();
  }

  void AddImage(const Image& image, const UiPlacement& placed) {
    const Color color = image.drawColor();
    if (color.a <= 0.f) return;
    const SpriteAtlas::Sprite& sprite = SpriteOf(image);
    mesh.clear();
    BuildImageMesh(image, placed.rect, mesh);
    // The mesh must hold whole triangles in threes, since its vertices join the list unindexed.
    // With sprite rows from v 0.25 to 0.5, an image v of 0 (bottom) maps to 0.5 and 1 (top) to
    // 0.25.
    for (const UiVertex& v : mesh) {
      // Atlas rows run top down; image uv runs bottom up.
      const Vec2 uv(sprite.uvMin.x + (sprite.uvMax.x - sprite.uvMin.x) * v.uv.x,
                    sprite.uvMax.y - (sprite.uvMax.y - sprite.uvMin.y) * v.uv.y);
      Push(placed.ToScreen(v.position), uv, color, false);
    }
  }

  // Returns the label's glyphs, laying them out again when an input has changed. They are kept in
  // the rect's coordinates and pass through ToScreen each frame, so a placement that changes
  // without changing its rect reuses them.
  const std::vector<PlacedGlyph>& Layout(const Label& label, const UiPlacement& placed) {
    CachedText& cached = texts[label.slot()];
    if (!cached.Matches(label, placed.rect)) {
      cached.Take(label, placed.rect);
      label.Runs(runs);
      LayoutText(runs, FontAtlas::Game(), placed.rect, label.alignment, label.wrap, cached.glyphs);
    }
    return cached.glyphs;
  }

  void AddLabel(const Label& label, const UiPlacement& placed) {
    const FontAtlas& font = FontAtlas::Game();
    const SpriteAtlas& atlas = SpriteAtlas::Game();
    for (const PlacedGlyph& g : Layout(label, placed)) {
      const float size = g.style.size;
      // A sprite index of 0 or more marks an icon in the text. One that has no icon draws nothing,
      // and its place in the line stays empty.
      if (g.sprite >= 0) {
        const SpriteAtlas::Sprite* icon = atlas.RichTextSprite(g.sprite);
        if (!icon) continue;
        // Icons keep their own colours; only the alpha follows the text.
        const Vec2 min(g.baseline.x, g.baseline.y - font.Descent(size));
        // The icon is a square of the text size standing on the descent line: at size 40, with the
        // baseline at 100 and a descent of 10, it spans 90 to 130. The label's tint reaches it in
        // full, but of the run's colour just the alpha counts: 0.5 in the run and 0.5 in the tint
        // give 0.25.
        Quad(placed, min, min + Vec2(size), icon->uvMin, icon->uvMax,
             Color{label.tint.r, label.tint.g, label.tint.b, g.style.color.a * label.tint.a},
             false);
        continue;
      }
      const FontAtlas::Glyph* glyph = font.Find(g.codePoint, g.style.bold);
      // Glyphs without a width, such as spaces, need no quad; the layout has already placed what
      // follows them.
      if (!glyph || glyph->quadMax.x <= glyph->quadMin.x) continue;
      Quad(placed, g.baseline + glyph->quadMin * size, g.baseline + glyph->quadMax * size,
           glyph->uvMin, glyph->uvMax, Multiply(g.style.color, label.tint), true);
    }
  }

  // The order of the vertices is the order of painting, because Draw turns the depth test off:
  // what is appended later covers what came before. Components of one element are painted in the
  // order of its component list.
  void Collect(Scene& scene, Vec2 screen) {
    vertices.clear();
    Canvas::InDrawOrder(scene, canvases);
    for (const Canvas* canvas : canvases)
      UiLayout::Walk(*canvas, screen, [&](Transform& element, const UiPlacement& placed) {
        for (const auto& component : element.gameObject().components()) {
          if (!component->isActiveAndEnabled()) continue;
          if (const auto* image = dynamic_cast<const Image*>(component.get()))
            AddImage(*image, placed);
          else if (const auto* label = dynamic_cast<const Label*>(component.get()))
            AddLabel(*label, placed);
        }
      });
  }

  void Draw(int width, int height) {
    // Must come before the first state change; its destructor restores the caller's state when
    // Draw returns.
    SavedState saved;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Alpha has its own source factor so that the target's coverage is kept. Half-transparent UI
    // over an opaque pixel gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA it would give 0.25 + 0.5 =
    // 0.75 and leave a see-through spot in the target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);

    program.Use();
    program.Set("uScreen", Vec2(width, height));
    // These are texture unit numbers and must agree with the units bound just below.
    program.Set("uSprites", 0);
    program.Set("uGlyphs", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprites);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphs);

    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    // Growing at least twofold keeps reallocations rare: from 1000 bytes, a need for 1200
    // allocates 2000 and a need for 5000 allocates 5000. This call just allocates; the vertices
    // are copied in below.
    if (bytes > bufferBytes) {
      bufferBytes = std::max(bytes, bufferBytes * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    drawCalls = 1;
    triangles = static_cast<int>(vertices.size() / 3);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

// Call once, with the GL context current. If the shaders fail to build, ready stays false and the
// renderer draws nothing.
bool UiRenderer::Init() {
  Impl& r = *impl_;
  std::string error;
  const ShaderDialect dialect = epoxy_is_desktop_gl() ? ShaderDialect::Gl33 : ShaderDialect::Gles30;
  if (!r.program.Build("ui.vert", "ui.frag", dialect, error)) {
    Log::Error("UI shaders: " + error);
    return false;
  }
  r.sprites = SpriteAtlas::Game().CreateTexture();
  r.glyphs = FontAtlas::Game().CreateTexture();

  // The caller's bindings are noted here and put back at the end.
  GLint vertexArray = 0, arrayBuffer = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glGenVertexArrays(1, &r.vertexArray);
  glGenBuffers(1, &r.buffer);
  glBindVertexArray(r.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, r.buffer);
  struct Attribute {
    GLint components;
    GLenum type;
    GLboolean normalized;
    std::size_t offset;
  };
  // The position in this table is the attribute location, so the order must match the inputs of
  // the vertex shader. The colour is normalized: a byte of 255 reaches the shader as 1.0.
  const Attribute attributes[] = {{2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                                  {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                                  {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
                                  {1, GL_FLOAT, GL_FALSE, offsetof(Vertex, glyph)}};
  for (GLuint i = 0; i < std::size(attributes); ++i) {
    const Attribute& a = attributes[i];
    glEnableVertexAttribArray(i);
    // This records the bound array buffer in the vertex array, so both must be bound by now. Draw
    // may reallocate the buffer later without repeating this, because its name stays the same.
    glVertexAttribPointer(i, a.components, a.type, a.normalized, sizeof(Vertex),
                          reinterpret_cast<void*>(a.offset));
  }
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
  glBindVertexArray(static_cast<GLuint>(vertexArray));
  r.ready = true;
  return true;
}

void UiRenderer::Render(Scene& scene, int width, int height) {
  Impl& r = *impl_;
  using Clock = std::chrono::steady_clock;
  // Cleared before any early return, so a frame that draws nothing reports zeros and not the last
  // frame's figures.
  r.drawCalls = r.triangles = 0;
  r.ownSeconds = r.submitSeconds = 0;
  if (!r.ready || width <= 0 || height <= 0) return;
  const Clock::time_point start = Clock::now();
  r.Collect(scene, Vec2(width, height));
  const Clock::time_point collected = Clock::now();
  r.ownSeconds = std::chrono::duration<double>(collected - start).count();
  // With nothing to show, no GL state is touched; the time spent collecting is still reported.
  if (r.vertices.empty()) return;
  r.Draw(width, height);
  r.submitSeconds = std::chrono::duration<double>(Clock::now() - collected).count();
}

// Tells whether a single opaque image covers the whole screen, so that nothing behind the UI can
// show. It looks at each canvas's root and direct children, no deeper, so false means "not found"
// and not "the scene is visible". Several images that cover the screen together do not count.
bool UiRenderer::HidesScene(Scene& scene, int width, int height) {
  Impl& r = *impl_;
  if (!r.ready || width <= 0 || height <= 0) return false;
  const Vec2 screen(width, height);
  const Vec2 corners[] = {{0.f, 0.f}, {screen.x, 0.f}, {0.f, screen.y}, screen};
  const auto covers = [&](const Transform& element, const UiPlacement& placed) {
    const Image* image = element.GetComponent<Image>();
    // A named sprite may have transparent pixels, so just the plain white cell qualifies. It must
    // also be fully opaque, and a Filled image must be full.
    if (!image || !image->isActiveAndEnabled() || !image->sprite.empty() ||
        image->drawColor().a < 1.f || (image->type == ImageType::Filled && image->fillAmount < 1.f))
      return false;
    // For a rectangular placement, holding the four corners means holding everything between them.
    for (Vec2 corner : corners)
      if (!placed.Contains(corner)) return false;
    return true;
  };
  // Borrows the list that Collect uses; Collect asks for it again before drawing.
  Canvas::InDrawOrder(scene, r.canvases);
  for (const Canvas* canvas : r.canvases) {
    const Transform& root = canvas->transform();
    const UiPlacement placed = UiLayout::PlaceCanvas(*canvas, screen);
    if (covers(root, placed)) return true;
    for (int i = 0; i < root.childCount(); ++i) {
      const Transform& child = *root.GetChild(i);
      if (child.gameObject().activeSelf() && !child.GetComponent<Canvas>() &&
          covers(child, UiLayout::PlaceChild(placed, child)))
        return true;
    }
  }
  return false;
}

// Takes exactly one cell of RGBA bytes, 128 * 128 * 4 = 65536, top row first. A name that is
// already known returns true and keeps its first pixels; the new ones are ignored. The pixels go
// to this renderer's texture and not to the atlas's own copy, so another renderer would not have
// them.
bool UiRenderer::AddPicture(const std::string& name, std::span<const std::uint8_t> rgba) {
  Impl& r = *impl_;
  constexpr int side = SpriteAtlas::kCellPixels;
  if (!r.ready || rgba.size() != static_cast<std::size_t>(side * side * 4)) return false;
  if (r.pictures.contains(name)) return true;
  const SpriteAtlas& atlas = SpriteAtlas::Game();
  const SpriteAtlas::Sprite* cell = r.nextPicture < SpriteAtlas::kPictureCells
                                        ? atlas.Find(SpriteAtlas::PictureCell(r.nextPicture))
                                        : nullptr;
  if (!cell) {
    Log::Warning("No blank atlas cell left for the picture " + name);
    return false;
  }
  // Advanced once a cell is certain, so a refused picture uses none up.
  ++r.nextPicture;
  // The cell's uv starts half a pixel in.
  const int x =
      static_cast<int>(std::lround(cell->uvMin.x * static_cast<float>(atlas.width()) - 0.5f));
  // In an atlas 1024 pixels high, a cell starting at row 256 has uvMin.y = 256.5 / 1024, which
  // gives 256.5 - 0.5 = 256. Rounding matters, since a plain cast would turn 255.9999 into 255.
  const int y =
      static_cast<int>(std::lround(cell->uvMin.y * static_cast<float>(atlas.height()) - 0.5f));
  GLint bound = 0, alignment = 4;
  // The query and both binds act on whichever unit is active, so the same unit gets its texture
  // back.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glBindTexture(GL_TEXTURE_2D, r.sprites);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  // A copy, because the shared atlas is const: it keeps the cell's uvs and takes the picture's
  // name, under which SpriteOf finds it.
  SpriteAtlas::Sprite sprite = *cell;
  sprite.name = name;
  r.pictures.emplace(name, std::move(sprite));
  return true;
}

// This and the figures below describe the latest Render call.
int UiRenderer::drawCalls() const {
  return impl_->drawCalls;
}
int UiRenderer::triangles() const {
  return impl_->triangles;
}
double UiRenderer::ownSeconds() const {
  return impl_->ownSeconds;
}
// Processor time spent in Draw handing work to GL; the graphics card may finish later.
double UiRenderer::submitSeconds() const {
  return impl_->submitSeconds;
}

}  // namespace hatch
