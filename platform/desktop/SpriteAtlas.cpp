/*
 * Paints a grid of square icons on the CPU from layered shapes and hands out their texture
 * coordinates by name. The constructor lays out the cells, then takes the pixels from a cache file
 * if its key matches, or paints them and stores the result. Each layer is a signed distance
 * function, which gives both the shape and its smooth edge. Painting uses no GL; only
 * CreateTexture does, so an atlas can be built before there is a context.
 */
#include "platform/desktop/SpriteAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/CacheFiles.h"
#include "platform/desktop/GlTexture.h"

namespace hatch {
namespace {

constexpr int kCell = SpriteAtlas::kCellPixels;
// The painter and the texture coordinates both derive a cell's place from this, so they agree for
// any value.
constexpr int kColumns = 4;

// Signed distances (negative inside) in cell units, -1..1 across the cell.
float Circle(Vec2 p, float r) {
  return glm::length(p) - r;
}
// `half` includes the rounded corners. With half 0.5 and radius 0.1, the point (0.7, 0) gives q =
// (0.3, -0.4), so 0.3 - 0.1 = 0.2, its distance from the side at 0.5. The min term supplies the
// negative distance inside.
float Box(Vec2 p, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
// Needs at least one point, and no two neighbouring points alike, as an edge of no length would
// divide by zero. Squared distances are compared, so one square root at the end is enough.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Distance to a simple polygon, negative inside (even-odd rule).
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i and starts at the last point, so the edge that closes the outline is included.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    // Vector from the nearest point of the edge to p; the clamp keeps that point between the two
    // ends.
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    // Counts the edges crossed by a ray from p towards +x. The first test holds only when the ends
    // lie on different sides of p.y, so e.y is not zero in the division.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < e.x * (p.y - v[i].y) / e.y + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(d);
}

// Raise when the painting below changes its pixels, so older cache files go stale.
constexpr std::uint32_t kPainterVersion = 2;

using Layer = SpriteAtlas::Layer;

float Distance(const Layer& layer, Vec2 p) {
  // Moves the point into the layer's own frame, so the shapes can be measured about the origin.
  // Polygon points are relative to the offset too.
  p -= layer.offset;
  switch (layer.shape) {
    case Layer::Shape::Circle:
      // Circles and rings use only size.x, as their radius.
      return Circle(p, layer.size.x);
    case Layer::Shape::Ring:
      // Here `radius` is half the band's thickness: size.x 0.8 with radius 0.14 covers 0.66 to
      // 0.94 from the centre.
      return std::abs(Circle(p, layer.size.x)) - layer.radius;
    case Layer::Shape::Box:
      return Box(p, layer.size, layer.radius);
    case Layer::Shape::Polygon:
      return Polygon(p, layer.points);
  }
  return 1.f;
}

// Sets no shape, so Layer's default must be Circle.
Layer CircleLayer(float r, Color color, Vec2 offset = {}) {
  Layer layer;
  layer.offset = offset;
  layer.size = {r, r};
  layer.color = color;
  return layer;
}
Layer RingLayer(float r, float halfThickness, Color color, Vec2 offset = {}) {
  Layer layer = CircleLayer(r, color, offset);
  layer.shape = Layer::Shape::Ring;
  layer.radius = halfThickness;
  return layer;
}
Layer BoxLayer(Vec2 offset, Vec2 half, float radius, Color color) {
  Layer layer;
  layer.shape = Layer::Shape::Box;
  layer.offset = offset;
  layer.size = half;
  layer.radius = radius;
  layer.color = color;
  return layer;
}
// The offset is left at its default, so the points are given directly in cell units.
Layer PolygonLayer(std::vector<Vec2> points, Color color) {
  return {.shape = Layer::Shape::Polygon, .points = std::move(points), .color = color};
}

// A regular polygon's corners (or a star's, with an inner radius), starting at `start` degrees.
std::vector<Vec2> Regular(int corners, float radius, float innerRadius, float start, Vec2 at) {
  std::vector<Vec2> points;
  // A star has a point between each two tips: 5 corners with an inner radius give 10 points, 36
  // degrees apart.
  const int n = innerRadius > 0.f ? corners * 2 : corners;
  for (int i = 0; i < n; ++i) {
    const float a = glm::radians(start + 360.f * static_cast<float>(i) / static_cast<float>(n));
    // Even points are the tips, so `start` gives the direction of the first tip.
    const float r = innerRadius > 0.f && i % 2 ? innerRadius : radius;
    points.push_back(at + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return points;
}

// A bar from `a` to `b`, `halfWidth` either side.
std::vector<Vec2> Bar(Vec2 a, Vec2 b, float halfWidth) {
  // The ends must differ, or there is no direction to normalise. From (0, -0.75) to (0, 0.1) with
  // half width 0.06 the side vector is (0.06, 0), giving a bar 0.12 wide.
  const Vec2 side = glm::normalize(Vec2(b.y - a.y, a.x - b.x)) * halfWidth;
  return {a + side, b + side, b - side, a - side};
}

// A leaf: pointed at both ends, bulging `width` to each side of the line from `a` to `b`.
std::vector<Vec2> Leaf(Vec2 a, Vec2 b, float width) {
  const Vec2 along = b - a, side = glm::normalize(Vec2(along.y, -along.x)) * width;
  std::vector<Vec2> points;
  // The sine is 0 at both ends and 1 in the middle, which gives the two points and the bulge
  // between them.
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8.f;
    points.push_back(a + along * t + side * std::sin(t * 3.14159265f));
  }
  // Goes back from `b` to `a` without the tips, which the first loop has placed. This side bulges
  // only 0.6 of `width`, so the leaf is lopsided.
  for (int i = 7; i >= 1; --i) {
    const float t = static_cast<float>(i) / 8.f;
    points.push_back(a + along * t - side * std::sin(t * 3.14159265f) * 0.6f);
  }
  return points;
}

// The upper half of a ring of radii `inner`..`outer` about `at`.
std::vector<Vec2> Arch(float inner, float outer, Vec2 at) {
  // Sixteen steps of 11.25 degrees make the half turn. The outer arc runs from right to left and
  // the inner one back, so the outline does not cross itself.
  std::vector<Vec2> points;
  for (int i = 0; i <= 16; ++i) {
    const float a = glm::radians(11.25f * static_cast<float>(i));
    points.push_back(at + Vec2(std::cos(a), std::sin(a)) * outer);
  }
  for (int i = 16; i >= 0; --i) {
    const float a = glm::radians(11.25f * static_cast<float>(i));
    points.push_back(at + Vec2(std::cos(a), std::sin(a)) * inner);
  }
  return points;
}

// The part of a disc of `radius` below a dune's crest: a wave about height `y` of
// `amplitude`, highest at x = `peak`.
std::vector<Vec2> Dune(float radius, float y, float amplitude, float peak) {
  std::vector<Vec2> points;
  const auto crest = [&](float x) {
    const float d = (x - peak) / radius;
    return y + amplitude * std::cos(d * 3.14159265f * 0.5f);
  };
  // Along the rim from the crest's right end, through the bottom, to its left end.
  const float right = std::sqrt(std::max(radius * radius - crest(radius) * crest(radius), 0.f));
  // The left end is the mirror image of the right one, at the same height, even when the peak is
  // off centre.
  const float start = std::atan2(crest(right), right), end = 3.14159265f - start;
  for (int i = 0; i <= 24; ++i) {
    // Angles fall, so the path runs clockwise below the centre. For radius 0.95, y -0.3, amplitude
    // 0.18 and peak 0.4 it starts near -11 degrees and turns about 158, ending near -169.
    const float a = start - (2.f * 3.14159265f - (end - start)) * static_cast<float>(i) / 24.f;
    points.push_back(Vec2(std::cos(a), std::sin(a)) * radius);
  }
  // Returns along the crest from left to right; both ends are left out because the rim already has
  // them.
  for (int i = 1; i < 16; ++i) {
    const float x = -right + 2.f * right * static_cast<float>(i) / 16.f;
    points.push_back({x, crest(x)});
  }
  return points;
}

// Everything the pixels are made from.
std::uint64_t CacheKey(const std::vector<SpriteAtlas::Icon>& icons) {
  Hasher h;
  // Counts are hashed before the items they count, so moving a point or a layer from one list to
  // the next changes the key. A new Layer field that affects the pixels has to be added below, or
  // old cache files would still match.
  h.AddValue(kPainterVersion).AddValue(kCell).AddValue(kColumns).AddValue(icons.size());
  for (const SpriteAtlas::Icon& icon : icons) {
    h.AddValue(icon.name.size()).Add(icon.name).AddValue(icon.layers.size());
    for (const Layer& l : icon.layers) {
      h.AddValue(l.shape).AddValue(l.offset.x).AddValue(l.offset.y);
      h.AddValue(l.size.x).AddValue(l.size.y).AddValue(l.radius).AddValue(l.points.size());
      for (Vec2 point : l.points) h.AddValue(point.x).AddValue(point.y);
      h.AddValue(l.color.r).AddValue(l.color.g).AddValue(l.color.b).AddValue(l.color.a);
    }
  }
  return h.value();
}

}  // namespace

// Built at the first call and shared from then on; the language makes that initialisation run once
// even with several threads.
const SpriteAtlas& SpriteAtlas::Game() {
  static const SpriteAtlas atlas(GameIcons());
  return atlas;
}

// Coordinates run from -1 to 1 with y up, and a later layer covers an earlier one. "white" has to
// stay first, because the constructor narrows the first cell to its middle. Many icons are plain
// white, which leaves their colour to a tint.
std::vector<SpriteAtlas::Icon> SpriteAtlas::GameIcons() {
  const Color white{1, 1, 1, 1};
  const Color gold{1.f, 0.78f, 0.15f, 1}, goldDark{0.85f, 0.55f, 0.05f, 1},
      goldLight{1.f, 0.9f, 0.45f, 1};
  const Color gem{0.25f, 0.85f, 1.f, 1}, gemDark{0.1f, 0.5f, 0.9f, 1}, gemLight{0.75f, 0.97f, 1, 1};
  const std::vector<Vec2> gemOutline{
      {0, -0.85f}, {0.8f, 0.2f}, {0.45f, 0.7f}, {-0.45f, 0.7f}, {-0.8f, 0.2f}};
  // Same heights as the outline but narrower, so the darker outline shows on both sides.
  const std::vector<Vec2> gemTable{
      {0, -0.85f}, {0.4f, 0.2f}, {0.2f, 0.7f}, {-0.2f, 0.7f}, {-0.4f, 0.2f}};
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Starting at 90 degrees puts a tip at the top; odd points are the notches between the tips.
    const float a = glm::radians(90.f + 36.f * i);
    const float r = i % 2 ? 0.4f : 0.92f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  const Color shade{0.35f, 0.35f, 0.4f, 1}, shadeDark{0.15f, 0.12f, 0.12f, 1};
  const Color adRed{0.93f, 0.3f, 0.25f, 1}, adDark{0.55f, 0.12f, 0.12f, 1};
  const Color leafGreen{0.2f, 0.55f, 0.2f, 1}, petal{1.f, 0.95f, 0.98f, 1}, sun{1.f, 0.8f, 0.2f, 1};
  const Color sand{0.91f, 0.78f, 0.48f, 1}, sandDark{0.82f, 0.64f, 0.36f, 1};
  const Color straw{0.7f, 0.58f, 0.22f, 1}, strawDark{0.5f, 0.4f, 0.18f, 1};
  const Color reed{0.3f, 0.42f, 0.2f, 1}, cattail{0.45f, 0.28f, 0.15f, 1},
      water{0.45f, 0.75f, 0.95f, 1};
  const Color bone{0.96f, 0.94f, 0.88f, 1}, steel{0.8f, 0.83f, 0.88f, 1},
      heart{0.95f, 0.25f, 0.35f, 1};
  // A rim with eight teeth round it.
  std::vector<Layer> gear{RingLayer(0.47f, 0.17f, white)};
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.f * static_cast<float>(i));
    const Vec2 along(std::cos(a), std::sin(a));
    // The rim covers 0.30 to 0.64, so teeth starting at 0.55 overlap it and leave no gap.
    gear.push_back(PolygonLayer(Bar(along * 0.55f, along * 0.9f, 0.13f), white));
  }
  // Half of the outline mirrors the other about x = 0; the last point joins the first by itself.
  const std::vector<Vec2> arrow{{0, 0.9f},      {0.75f, 0.1f}, {0.3f, 0.1f},  {0.3f, -0.9f},
                                {-0.3f, -0.9f}, {-0.3f, 0.1f}, {-0.75f, 0.1f}};
  // The position in this list decides an icon's cell, while users find it by name. The box of
  // "white" reaches 2 each way, well past the cell, so no soft edge falls inside it.
  std::vector<Icon> icons{
      {"white", {BoxLayer({}, Vec2(2.f), 0.f, white)}},
      {"coin",
       {CircleLayer(0.92f, goldDark), CircleLayer(0.74f, gold),
        BoxLayer({0, 0.02f}, {0.12f, 0.42f}, 0.1f, goldLight)}},
      {"gem",
       {PolygonLayer(gemOutline, gemDark), PolygonLayer(gemTable, gem),
        BoxLayer({0, 0.45f}, {0.5f, 0.04f}, 0.02f, gemLight)}},
      {"star", {PolygonLayer(star, white)}},
      {"circle", {CircleLayer(0.97f, white)}},
      {"roundedBox", {BoxLayer({}, Vec2(0.97f), 0.35f, white)}},
      {"stickBase", {RingLayer(0.88f, 0.08f, white), CircleLayer(0.8f, Color{1, 1, 1, 0.25f})}},
      {"stickKnob", {CircleLayer(0.95f, white)}},
      {"arrow", {PolygonLayer(arrow, white)}},
      {"gear", gear},
      {"play", {PolygonLayer({{-0.45f, -0.7f}, {0.75f, 0.f}, {-0.45f, 0.7f}}, white)}},
      // A video sign: a film frame with a play mark.
      {"ad",
       {BoxLayer({}, {0.9f, 0.66f}, 0.2f, adRed), BoxLayer({}, {0.72f, 0.48f}, 0.1f, adDark),
        PolygonLayer({{-0.25f, -0.33f}, {0.42f, 0.f}, {-0.25f, 0.33f}}, white)}},
      {"lock",
       {RingLayer(0.34f, 0.1f, white, {0, 0.22f}),
        BoxLayer({0, -0.35f}, {0.6f, 0.45f}, 0.12f, white), CircleLayer(0.12f, shade, {0, -0.28f}),
        BoxLayer({0, -0.48f}, {0.05f, 0.16f}, 0.03f, shade)}},
      {"check",
       {PolygonLayer({{-0.8f, 0.05f},
                      {-0.55f, 0.3f},
                      {-0.25f, 0.f},
                      {0.55f, 0.75f},
                      {0.8f, 0.5f},
                      {-0.25f, -0.55f}},
                     white)}},
      {"plus",
       {BoxLayer({}, {0.72f, 0.2f}, 0.08f, white), BoxLayer({}, {0.2f, 0.72f}, 0.08f, white)}},
      {"close",
       {PolygonLayer(Bar({-0.62f, -0.62f}, {0.62f, 0.62f}, 0.16f), white),
        PolygonLayer(Bar({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.16f), white)}},
      // Points down onto the multiplier strip.
      {"needle", {PolygonLayer({{-0.42f, 0.9f}, {0.42f, 0.9f}, {0.f, -0.9f}}, white)}},
      {"timerRing", {RingLayer(0.8f, 0.14f, white)}},
      {"field",
       {CircleLayer(0.95f, Color{0.49f, 0.78f, 0.29f, 1}),
        PolygonLayer(Bar({0, -0.75f}, {0, 0.1f}, 0.06f), leafGreen),
        PolygonLayer(Leaf({0, -0.45f}, {0.45f, -0.2f}, 0.14f), leafGreen),
        CircleLayer(0.2f, petal, {0, 0.52f}), CircleLayer(0.2f, petal, {0.24f, 0.3f}),
        CircleLayer(0.2f, petal, {-0.24f, 0.3f}), CircleLayer(0.2f, petal, {0.15f, 0.03f}),
        CircleLayer(0.2f, petal, {-0.15f, 0.03f}), CircleLayer(0.15f, sun, {0, 0.26f})}},
      {"desert",
       {CircleLayer(0.95f, Color{0.99f, 0.87f, 0.6f, 1}), CircleLayer(0.28f, sun, {0.3f, 0.35f}),
        PolygonLayer(Dune(0.95f, -0.3f, 0.18f, 0.4f), sand),
        PolygonLayer(Dune(0.95f, -0.55f, 0.14f, -0.5f), sandDark)}},
      {"steppe",
       {CircleLayer(0.95f, Color{0.86f, 0.8f, 0.5f, 1}),
        PolygonLayer(Leaf({-0.1f, -0.7f}, {-0.55f, 0.45f}, 0.1f), straw),
        PolygonLayer(Leaf({0.f, -0.7f}, {0.05f, 0.65f}, 0.1f), straw),
        PolygonLayer(Leaf({0.1f, -0.7f}, {0.6f, 0.35f}, 0.1f), straw),
        BoxLayer({0, -0.72f}, {0.6f, 0.08f}, 0.06f, strawDark)}},
      {"jungle",
       {CircleLayer(0.95f, Color{0.18f, 0.62f, 0.27f, 1}),
        PolygonLayer(Leaf({-0.55f, -0.6f}, {0.6f, 0.6f}, 0.38f), Color{0.55f, 0.85f, 0.3f, 1}),
        PolygonLayer(Bar({-0.55f, -0.6f}, {0.45f, 0.45f}, 0.03f), Color{0.2f, 0.5f, 0.15f, 1})}},
      {"swamp",
       {CircleLayer(0.95f, Color{0.42f, 0.5f, 0.29f, 1}),
        PolygonLayer(Bar({-0.35f, -0.75f}, {-0.35f, 0.5f}, 0.04f), reed),
        PolygonLayer(Bar({-0.05f, -0.75f}, {-0.05f, 0.65f}, 0.04f), reed),
        BoxLayer({-0.35f, 0.38f}, {0.09f, 0.2f}, 0.09f, cattail),
        BoxLayer({-0.05f, 0.52f}, {0.09f, 0.2f}, 0.09f, cattail),
        CircleLayer(0.2f, water, {0.42f, -0.3f}),
        PolygonLayer({{0.25f, -0.24f}, {0.42f, 0.2f}, {0.59f, -0.24f}}, water)}},
      {"boss",
       {PolygonLayer({{-0.6f, 0.35f},
                      {-0.6f, 0.9f},
                      {-0.3f, 0.62f},
                      {0.f, 0.95f},
                      {0.3f, 0.62f},
                      {0.6f, 0.9f},
                      {0.6f, 0.35f}},
                     gold),
        CircleLayer(0.55f, bone, {0, 0.f}), BoxLayer({0, -0.5f}, {0.32f, 0.25f}, 0.1f, bone),
        CircleLayer(0.16f, shadeDark, {-0.22f, -0.02f}),
        CircleLayer(0.16f, shadeDark, {0.22f, -0.02f}),
        BoxLayer({-0.1f, -0.55f}, {0.04f, 0.12f}, 0.02f, shadeDark),
        BoxLayer({0.1f, -0.55f}, {0.04f, 0.12f}, 0.02f, shadeDark)}},
      // A generic creature: round body, head with an eye, stubby legs and a tail.
      {"creature",
       {PolygonLayer({{-0.45f, -0.05f}, {-0.95f, 0.2f}, {-0.5f, -0.3f}}, white),
        BoxLayer({-0.3f, -0.5f}, {0.1f, 0.2f}, 0.08f, white),
        BoxLayer({0.25f, -0.5f}, {0.1f, 0.2f}, 0.08f, white),
        CircleLayer(0.5f, white, {-0.05f, -0.08f}), CircleLayer(0.36f, white, {0.5f, 0.32f}),
        CircleLayer(0.09f, shade, {0.6f, 0.4f})}},
      {"calendar",
       {BoxLayer({0, -0.08f}, {0.8f, 0.75f}, 0.14f, white),
        BoxLayer({0, 0.5f}, {0.8f, 0.2f}, 0.1f, adRed),
        BoxLayer({-0.4f, 0.72f}, {0.07f, 0.18f}, 0.05f, shade),
        BoxLayer({0.4f, 0.72f}, {0.07f, 0.18f}, 0.05f, shade),
        BoxLayer({-0.4f, -0.05f}, {0.14f, 0.12f}, 0.03f, shade),
        BoxLayer({0, -0.05f}, {0.14f, 0.12f}, 0.03f, shade),
        BoxLayer({0.4f, -0.05f}, {0.14f, 0.12f}, 0.03f, shade),
        BoxLayer({-0.4f, -0.45f}, {0.14f, 0.12f}, 0.03f, shade),
        BoxLayer({0, -0.45f}, {0.14f, 0.12f}, 0.03f, shade)}},
      {"trophy",
       {RingLayer(0.3f, 0.08f, goldDark, {-0.5f, 0.35f}),
        RingLayer(0.3f, 0.08f, goldDark, {0.5f, 0.35f}),
        PolygonLayer({{-0.6f, 0.8f},
                      {0.6f, 0.8f},
                      {0.4f, 0.05f},
                      {0.12f, -0.2f},
                      {0.12f, -0.5f},
                      {-0.12f, -0.5f},
                      {-0.12f, -0.2f},
                      {-0.4f, 0.05f}},
                     gold),
        BoxLayer({0, -0.68f}, {0.42f, 0.14f}, 0.05f, goldDark),
        PolygonLayer(Regular(5, 0.22f, 0.09f, 90.f, {0, 0.42f}), goldLight)}},
      {"magnet",
       {PolygonLayer(Arch(0.25f, 0.65f, {0, 0.05f}), adRed),
        BoxLayer({-0.45f, -0.35f}, {0.2f, 0.4f}, 0.f, adRed),
        BoxLayer({0.45f, -0.35f}, {0.2f, 0.4f}, 0.f, adRed),
        BoxLayer({-0.45f, -0.65f}, {0.2f, 0.1f}, 0.f, steel),
        BoxLayer({0.45f, -0.65f}, {0.2f, 0.1f}, 0.f, steel)}},
      {"heart",
       {CircleLayer(0.42f, heart, {-0.34f, 0.25f}), CircleLayer(0.42f, heart, {0.34f, 0.25f}),
        PolygonLayer({{-0.74f, 0.12f}, {0.74f, 0.12f}, {0.f, -0.8f}}, heart)}},
  };
  // Empty cells the renderer paints pictures into after start-up (IconRequests).
  for (int i = 0; i < kPictureCells; ++i) icons.push_back({PictureCell(i), {}});
  // The picture cells come last, so changing their number moves no painted icon to another cell.
  return icons;
}

SpriteAtlas::SpriteAtlas(const std::vector<Icon>& icons) {
  // Rounds up, so a part-filled last row still gets its space: 9 icons take 3 rows of 4.
  const int rows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
  width_ = kColumns * kCell;
  height_ = rows * kCell;
  const Vec2 atlas(width_, height_);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Cells fill row by row: icon 6 lies in column 2 of row 1.
    const Vec2 corner(static_cast<int>(i) % kColumns * kCell,
                      static_cast<int>(i) / kColumns * kCell);
    // Half a pixel in, so filtering never reaches the neighbouring icon.
    sprites_.push_back({icons[i].name, (corner + Vec2(0.5f)) / atlas,
                        (corner + Vec2(kCell) - Vec2(0.5f)) / atlas});
  }
  // The plain cell samples its middle only.
  if (!sprites_.empty()) {
    // Both corners become the cell's centre, so a shape of any size drawn with it samples one
    // solid spot.
    Sprite& plain = sprites_.front();
    plain.uvMin = plain.uvMax = (plain.uvMin + plain.uvMax) * 0.5f;
  }
  const std::uint64_t key = CacheKey(icons);
  // Decode compares the file with width_ and height_, so they must be set before this. The sprites
  // are not cached; they were worked out above in either case.
  fromCache_ = CacheFiles::Load(kCacheName, key, [this](auto bytes) { return Decode(bytes); });
  if (fromCache_) return;
  Paint(icons);
  // Without a cache folder there is nowhere to store the pixels, so they are not copied into a
  // file image.
  if (CacheFiles::folder().empty()) return;
  // Decode reads these values back in the same order: width, height, then the pixels.
  ByteWriter out;
  out.Put(width_);
  out.Put(height_);
  out.Put(std::span<const std::uint8_t>(rgba_));
  CacheFiles::Store(kCacheName, key, out.bytes());
}

bool SpriteAtlas::Decode(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  int width = 0, height = 0;
  // The size is checked before the pixels are taken, because their length is computed from this
  // atlas's own size.
  if (!in.Get(width) || !in.Get(height) || width != width_ || height != height_) return false;
  const std::span<const std::uint8_t> pixels =
      in.Take(static_cast<std::size_t>(width_) * height_ * 4);
  // Bytes left over mean another layout, so the file is refused. rgba_ is written only after this
  // check.
  if (!in.atEnd()) return false;
  rgba_.assign(pixels.begin(), pixels.end());
  return true;
}

void SpriteAtlas::Paint(const std::vector<Icon>& icons) {
  // Starts out all transparent, which is also how an icon without layers ends up.
  rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  const float pixel = 2.f / kCell;  // one pixel in cell units, the width of the edge blur
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Top-left pixel of the icon's cell, by the same row and column rule as the texture
    // coordinates.
    const int cx = static_cast<int>(i) % kColumns * kCell,
              cy = static_cast<int>(i) / kColumns * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // y up inside the icon; the atlas's first row is the icon's top.
        const Vec2 p((x + 0.5f) * pixel - 1.f, 1.f - (y + 0.5f) * pixel);
        Color c{0, 0, 0, 0};
        // Layers are laid over each other from first to last, starting from nothing.
        for (const Layer& layer : icons[i].layers) {
          // The edge is one pixel wide: a distance of 0 gives half coverage, half a pixel inside
          // gives 1 and half a pixel outside gives 0.
          const float coverage = std::clamp(0.5f - Distance(layer, p) / pixel, 0.f, 1.f);
          const float a = layer.color.a * coverage;
          // The new layer hides part of what lies below: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
          // = 0.75.
          const float outA = a + c.a * (1.f - a);
          // Nothing covers the pixel yet, and the blend would divide by zero.
          if (outA <= 0.f) continue;
          // Dividing by the combined alpha keeps the colour unmultiplied. In that case a source of
          // 1 over 0 gives 0.5 / 0.75, about 0.67.
          const auto blend = [&](float src, float dst) {
            return (src * a + dst * c.a * (1.f - a)) / outA;
          };
          c = {blend(layer.color.r, c.r), blend(layer.color.g, c.g), blend(layer.color.b, c.b),
               outA};
        }
        // The cast comes first so that the whole offset is computed in size_t; four bytes make a
        // pixel.
        std::uint8_t* out = &rgba_[(static_cast<std::size_t>(cy + y) * width_ + cx + x) * 4];
        const float channels[] = {c.r, c.g, c.b, c.a};
        // Rounds to the nearest step instead of cutting off: 0.5 becomes 128.
        for (int k = 0; k < 4; ++k)
          out[k] =
              static_cast<std::uint8_t>(std::lround(std::clamp(channels[k], 0.f, 1.f) * 255.f));
      }
  }
}

// The pointer leads into sprites_, so it is good only as long as the atlas lives. Of two icons
// with one name the first is found, and an unknown name gives null.
const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
  for (const Sprite& s : sprites_)
    if (s.name == name) return &s;
  return nullptr;
}

// The place in the list is the index used in the text: 0 is the coin and 1 the gem. Reordering the
// names would change existing texts; other indices give null.
const SpriteAtlas::Sprite* SpriteAtlas::RichTextSprite(int index) const {
  static constexpr std::string_view kNames[] = {"coin", "gem"};
  if (index < 0 || index >= static_cast<int>(std::size(kNames))) return nullptr;
  return Find(kNames[index]);
}

// Needs a current GL context. The atlas does not keep the returned name, so the caller has to hold
// on to it.
unsigned SpriteAtlas::CreateTexture() const {
  return CreateTexture2D(GL_RGBA8, GL_RGBA, width_, height_, rgba_.data());
}

}  // namespace hatch
