#pragma once
// Builds the world-space triangles of everything that is not a mesh: trails, particles,
// sprites, then text labels with their rich-text icons (each back to front), plus the physics
// debug lines. CPU only; the buffers are reused from frame to frame.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace hatch {

class Camera;
class GlyphMetrics;
class RenderRegistry;
class SpriteRenderer;
class WorldText;
struct DebugLine;

struct EffectVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

// Which texture a run of triangles samples.
enum class EffectTexture { Dot, Sprites, Font };

struct EffectRun {
  EffectTexture texture;
  int first;  // vertex index
  int count;  // vertices
};

// A glyph's or sprite's place in its atlas: the uv of the quad's lower-left and
// upper-right corners and, for glyphs, the quad relative to the pen on the baseline, per
// unit of text size.
struct AtlasQuad {
  Vec2 uvMin{0.f}, uvMax{1.f};
  Vec2 offset{0.f}, size{0.f};
};

class EffectBatcher {
 public:
  // Atlas lookups, set by whoever owns the atlases; without them sprites draw as plain
  // rectangles and text is skipped (without `font` or `findGlyph`) or drawn without its
  // icons (without `findIcon`).
  std::function<bool(std::string_view sprite, AtlasQuad& quad)> findSprite;
  const GlyphMetrics* font = nullptr;  // lays labels out
  std::function<bool(char32_t codepoint, bool bold, AtlasQuad& quad)> findGlyph;
  // The icon of a rich-text "<sprite=N>" tag, on the sprite atlas.
  std::function<bool(int index, AtlasQuad& quad)> findIcon;

  void Build(const RenderRegistry& registry, const Camera& camera, float now);
  void AddLines(const std::vector<DebugLine>& lines);

  const std::vector<EffectVertex>& vertices() const { return vertices_; }
  const std::vector<EffectRun>& runs() const { return runs_; }
  const std::vector<EffectVertex>& lineVertices() const { return lines_; }

 private:
  struct Sorted {
    long long depth;
    int order;
    const SpriteRenderer* sprite;  // one of the two is set
    const WorldText* text;
  };
  void AddQuad(const Vec3& corner, const Vec3& right, const Vec3& up, Vec2 uvMin, Vec2 uvMax,
               const Color& color, EffectTexture texture);
  void AddTrails(const RenderRegistry& registry, const Camera& camera, float now);
  void AddParticles(const RenderRegistry& registry, const Camera& camera);
  void AddSpritesAndTexts(const RenderRegistry& registry, const Camera& camera);
  void AddSprite(const SpriteRenderer& sprite, const Vec3& position, const Vec3& right,
                 const Vec3& up);
  void AddText(const WorldText& text, const Vec3& position, const Vec3& right, const Vec3& up);

  std::vector<EffectVertex> vertices_;
  std::vector<EffectRun> runs_;
  std::vector<EffectVertex> lines_;
  std::vector<Sorted> sorted_;
};

// The uv of the dot texture's solid centre: plain colour.
inline constexpr Vec2 kSolidUv{0.5f, 0.5f};

}  // namespace hatch
