/*
 * Turns trails, particles, sprites and labels into one vertex list, cut into runs that share a
 * texture. Build clears the last frame's output and then appends the groups in drawing order,
 * since the runs are drawn as they stand. Sprites and labels first pass through a sorted list,
 * then reach AddQuad through AddSprite or AddText. Debug lines go to a separate list through
 * AddLines, which must follow Build because Build empties that list too.
 */
#include "platform/desktop/EffectBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/DebugLine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"

namespace hatch {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void EffectBatcher::Build(const RenderRegistry& registry, const Camera& camera, float now) {
  // Clearing keeps the vectors' capacity, so a frame no larger than earlier ones allocates nothing
  // here.
  vertices_.clear();
  runs_.clear();
  lines_.clear();
  AddTrails(registry, camera, now);
  AddParticles(registry, camera);
  AddSpritesAndTexts(registry, camera);
}

void EffectBatcher::AddQuad(const Vec3& corner, const Vec3& right, const Vec3& up, Vec2 uvMin,
                            Vec2 uvMax, const Color& color, EffectTexture texture) {
  // A run is extended while the texture stays the same. Two sprites and then a glyph give
  // {Sprites, 0, 12} and {Font, 12, 6}.
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
  const EffectVertex a{corner, uvMin, color};
  const EffectVertex b{corner + right, {uvMax.x, uvMin.y}, color};
  const EffectVertex c{corner + right + up, uvMax, color};
  const EffectVertex d{corner + up, {uvMin.x, uvMax.y}, color};
  // Two triangles split along the diagonal from a to c; with no index buffer, those two corners
  // are repeated.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  runs_.back().count += 6;
}

void EffectBatcher::AddTrails(const RenderRegistry& registry, const Camera& camera, float now) {
  const Vec3 eye = camera.transform().position();
  for (const TrailRenderer* trail : registry.trails.items()) {
    const auto& points = trail->points();
    // A segment needs two points.
    if (points.size() < 2) continue;
    // A tapering segment is no parallelogram, so AddQuad does not fit and the run is opened by
    // hand. Trails in a row share it.
    if (runs_.empty() || runs_.back().texture != EffectTexture::Dot)
      runs_.push_back({EffectTexture::Dot, static_cast<int>(vertices_.size()), 0});
    // Gives the two edge points and the colour at point i. The direction runs from the previous
    // point to the next, which smooths corners; at either end the point itself stands in for the
    // missing neighbour.
    const auto at = [&](std::size_t i, Vec3& left, Vec3& rightSide, Color& color) {
      const Vec3 p = points[i].position;
      const Vec3 along =
          points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
      // Perpendicular to both the trail and the line to the eye, so the ribbon turns its flat side
      // to the camera. When the trail points at the eye or its points coincide, the length is near
      // zero and the ribbon narrows to nothing instead of dividing by it.
      Vec3 side = glm::cross(along, eye - p);
      const float len = glm::length(side);
      side = len > 1e-6f ? side / len : Vec3(0.f);
      // 0 at the head (newest), 1 where points expire.
      const float t =
          trail->time > 0.f ? std::clamp((now - points[i].time) / trail->time, 0.f, 1.f) : 1.f;
      // With a trail time of 2, a point 0.5 old has t = 0.25: three quarters of the start width
      // plus a quarter of the end width.
      const float width = glm::mix(trail->startWidth, trail->endWidth, t);
      color = Mix(trail->startColor, trail->endColor, t);
      left = p - side * (width * 0.5f);
      rightSide = p + side * (width * 0.5f);
    };
    Vec3 l0, r0, l1, r1;
    Color c0, c1;
    at(0, l0, r0, c0);
    for (std::size_t i = 1; i < points.size(); ++i) {
      at(i, l1, r1, c1);
      vertices_.insert(vertices_.end(), {{l0, kSolidUv, c0},
                                         {r0, kSolidUv, c0},
                                         {r1, kSolidUv, c1},
                                         {l0, kSolidUv, c0},
                                         {r1, kSolidUv, c1},
                                         {l1, kSolidUv, c1}});
      runs_.back().count += 6;
      // The far edge becomes the next segment's near edge, so neighbours meet without a gap and
      // each point is worked out once.
      l0 = l1, r0 = r1, c0 = c1;
    }
  }
}

void EffectBatcher::AddParticles(const RenderRegistry& registry, const Camera& camera) {
  const Quat facing = camera.transform().rotation();
  // The camera's own axes, shared by all particles, keep their quads parallel to the screen.
  const Vec3 right = facing * Vec3(1.f, 0.f, 0.f), up = facing * Vec3(0.f, 1.f, 0.f);
  for (const ParticleSystem* system : registry.particleSystems.items()) {
    for (const ParticleSystem::Particle& p : system->particles()) {
      // A copy, since the fade must not alter the particle. At five sixths of its lifetime the
      // alpha is halved: (1 - 5/6) * 3 = 0.5.
      Color color = p.color;
      // Fades out over the last third of its life.
      color.a *= std::clamp((1.f - p.age / p.lifetime) * 3.f, 0.f, 1.f);
      const float half = p.size * 0.5f;
      AddQuad(p.position - (right + up) * half, right * p.size, up * p.size, Vec2(0.f), Vec2(1.f),
              color, EffectTexture::Dot);
    }
  }
}

void EffectBatcher::AddSpritesAndTexts(const RenderRegistry& registry, const Camera& camera) {
  const Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
  const Quat facing = camera.transform().rotation();
  // In millimetres, so layers of one bar count as level however the sums round.
  const auto depth = [&](const Component& c) {
    // Distance along the view direction, not straight to the eye. Depths of 2.0001 and 2.0004 both
    // become 2000 and so tie. Whole numbers also keep the sort's ordering consistent, which
    // comparing floats within a tolerance would not.
    return std::llround(glm::dot(c.transform().position() - eye, forward) * 1000.f);
  };
  sorted_.clear();
  // Room for as many as the registry's lists have room for: one more joining in play fits.
  sorted_.reserve(registry.sprites.items().capacity() + registry.texts.items().capacity());
  for (const SpriteRenderer* s : registry.sprites.items())
    sorted_.push_back({depth(*s), s->sortingOrder, s, nullptr});
  // Labels are queued only when they can be laid out and looked up, which is why AddText may use
  // both without checking.
  if (font && findGlyph)
    for (const WorldText* t : registry.texts.items())
      if (!t->text.empty()) sorted_.push_back({depth(*t), 0, nullptr, t});
  // All sprites, then all labels (one draw each, and one more each way between a label's
  // icons and its glyphs): a label is always over its backing.
  // Within each, far first; on equal depth (layers of one bar) the higher order on top.
  std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
    // True when just b is a label, which puts every sprite ahead of every label before depth is
    // considered.
    if ((a.text != nullptr) != (b.text != nullptr)) return b.text != nullptr;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  for (const Sorted& entry : sorted_) {
    const Component& component =
        entry.sprite ? static_cast<const Component&>(*entry.sprite) : *entry.text;
    const Transform& t = component.transform();
    const bool faces = entry.sprite ? entry.sprite->faceCamera : entry.text->faceCamera;
    const Quat rotation = faces ? facing : t.rotation();
    const Vec3 scale = t.lossyScale();
    // The scale is folded into the axes, so sizes and offsets further on stay in the object's
    // local units.
    const Vec3 right = rotation * Vec3(scale.x, 0.f, 0.f), up = rotation * Vec3(0.f, scale.y, 0.f);
    if (entry.sprite)
      AddSprite(*entry.sprite, t.position(), right, up);
    else
      AddText(*entry.text, t.position(), right, up);
  }
}

void EffectBatcher::AddSprite(const SpriteRenderer& sprite, const Vec3& position, const Vec3& right,
                              const Vec3& up) {
  AtlasQuad quad;
  // The checks run left to right, so an unset lookup is never called. A nameless or unknown sprite
  // becomes a plain rectangle in its colour.
  const bool textured = !sprite.sprite.empty() && findSprite && findSprite(sprite.sprite, quad);
  // The pivot is a fraction of the size: (0.5, 0) puts the position at the middle of the bottom
  // edge.
  const Vec3 corner =
      position - right * (sprite.size.x * sprite.pivot.x) - up * (sprite.size.y * sprite.pivot.y);
  // Giving both corners the same uv makes the whole quad sample the dot's solid centre.
  AddQuad(corner, right * sprite.size.x, up * sprite.size.y, textured ? quad.uvMin : kSolidUv,
          textured ? quad.uvMax : kSolidUv, sprite.color,
          textured ? EffectTexture::Sprites : EffectTexture::Dot);
}

void EffectBatcher::AddText(const WorldText& text, const Vec3& position, const Vec3& right,
                            const Vec3& up) {
  AtlasQuad quad;
  for (const PlacedGlyph& g : text.Glyphs(*font)) {
    const float size = g.style.size;
    // The label's own colour contributes its alpha alone, fading glyphs and icons together; red,
    // green and blue come from the glyph's style.
    const float alpha = g.style.color.a * text.color.a;
    if (g.sprite >= 0) {
      if (!findIcon || !findIcon(g.sprite, quad)) continue;
      // As in UI labels: a square on the line's bottom, keeping the icon's own colours.
      const Vec3 corner =
          position + right * g.baseline.x + up * (g.baseline.y - font->Descent(size));
      AddQuad(corner, right * size, up * size, quad.uvMin, quad.uvMax, {1.f, 1.f, 1.f, alpha},
              EffectTexture::Sprites);
      continue;
    }
    // Glyphs the atlas lacks or that have no width add no quad.
    if (!findGlyph(g.codePoint, g.style.bold, quad) || quad.size.x <= 0.f) continue;
    // Atlas offsets are per unit of text size: an offset of 0.1 at size 0.5 moves the quad 0.05
    // from the pen.
    const Vec3 corner = position + right * (g.baseline.x + quad.offset.x * size) +
                        up * (g.baseline.y + quad.offset.y * size);
    const Color& c = g.style.color;
    AddQuad(corner, right * (quad.size.x * size), up * (quad.size.y * size), quad.uvMin, quad.uvMax,
            {c.r, c.g, c.b, alpha}, EffectTexture::Font);
  }
}

// Appends two vertices per line, so several calls add up until the next Build.
void EffectBatcher::AddLines(const std::vector<DebugLine>& lines) {
  for (const DebugLine& line : lines) {
    lines_.push_back({line.from, kSolidUv, line.color});
    lines_.push_back({line.to, kSolidUv, line.color});
  }
}

}  // namespace hatch
