#include "platform/desktop/SpriteAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/desktop/GlTexture.h"

namespace hatch {
namespace {

constexpr int kCell = 128;  // pixels per icon
constexpr int kColumns = 4;

// Signed distances (negative inside) in cell units, -1..1 across the cell.
float Circle(Vec2 p, float r) {
  return glm::length(p) - r;
}
float Box(Vec2 p, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Distance to a simple polygon, negative inside (even-odd rule).
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < e.x * (p.y - v[i].y) / e.y + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(d);
}

struct Layer {
  std::function<float(Vec2)> shape;
  Color color;
};

struct Icon {
  const char* name;
  std::vector<Layer> layers;  // painted in order
};

std::vector<Icon> Icons() {
  const Color white{1, 1, 1, 1};
  const Color gold{1.f, 0.78f, 0.15f, 1}, goldDark{0.85f, 0.55f, 0.05f, 1},
      goldLight{1.f, 0.9f, 0.45f, 1};
  const Color gem{0.25f, 0.85f, 1.f, 1}, gemDark{0.1f, 0.5f, 0.9f, 1}, gemLight{0.75f, 0.97f, 1, 1};
  const std::vector<Vec2> gemOutline{
      {0, -0.85f}, {0.8f, 0.2f}, {0.45f, 0.7f}, {-0.45f, 0.7f}, {-0.8f, 0.2f}};
  const std::vector<Vec2> gemTable{
      {0, -0.85f}, {0.4f, 0.2f}, {0.2f, 0.7f}, {-0.2f, 0.7f}, {-0.4f, 0.2f}};
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = glm::radians(90.f + 36.f * i);
    const float r = i % 2 ? 0.4f : 0.92f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  const std::vector<Vec2> arrow{{0, 0.9f},      {0.75f, 0.1f}, {0.3f, 0.1f},  {0.3f, -0.9f},
                                {-0.3f, -0.9f}, {-0.3f, 0.1f}, {-0.75f, 0.1f}};
  return {
      {"white", {{[](Vec2 p) { return Box(p, Vec2(2.f), 0.f); }, white}}},
      {"coin",
       {{[](Vec2 p) { return Circle(p, 0.92f); }, goldDark},
        {[](Vec2 p) { return Circle(p, 0.74f); }, gold},
        {[](Vec2 p) { return Box(p - Vec2(0, 0.02f), Vec2(0.12f, 0.42f), 0.1f); }, goldLight}}},
      {"gem",
       {{[gemOutline](Vec2 p) { return Polygon(p, gemOutline); }, gemDark},
        {[gemTable](Vec2 p) { return Polygon(p, gemTable); }, gem},
        {[](Vec2 p) { return Box(p - Vec2(0, 0.45f), Vec2(0.5f, 0.04f), 0.02f); }, gemLight}}},
      {"star", {{[star](Vec2 p) { return Polygon(p, star); }, white}}},
      {"circle", {{[](Vec2 p) { return Circle(p, 0.97f); }, white}}},
      {"roundedBox", {{[](Vec2 p) { return Box(p, Vec2(0.97f), 0.35f); }, white}}},
      {"stickBase",
       {{[](Vec2 p) { return std::abs(Circle(p, 0.88f)) - 0.08f; }, white},
        {[](Vec2 p) { return Circle(p, 0.8f); }, Color{1, 1, 1, 0.25f}}}},
      {"stickKnob", {{[](Vec2 p) { return Circle(p, 0.95f); }, white}}},
      {"arrow", {{[arrow](Vec2 p) { return Polygon(p, arrow); }, white}}},
  };
}

}  // namespace

const SpriteAtlas& SpriteAtlas::Game() {
  static const SpriteAtlas atlas;
  return atlas;
}

SpriteAtlas::SpriteAtlas() {
  const std::vector<Icon> icons = Icons();
  const int rows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
  width_ = kColumns * kCell;
  height_ = rows * kCell;
  rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  const float pixel = 2.f / kCell;  // one pixel in cell units, the width of the edge blur
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const int cx = static_cast<int>(i) % kColumns * kCell,
              cy = static_cast<int>(i) / kColumns * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // y up inside the icon; the atlas's first row is the icon's top.
        const Vec2 p((x + 0.5f) * pixel - 1.f, 1.f - (y + 0.5f) * pixel);
        Color c{0, 0, 0, 0};
        for (const Layer& layer : icons[i].layers) {
          const float coverage = std::clamp(0.5f - layer.shape(p) / pixel, 0.f, 1.f);
          const float a = layer.color.a * coverage;
          const float outA = a + c.a * (1.f - a);
          if (outA <= 0.f) continue;
          const auto blend = [&](float src, float dst) {
            return (src * a + dst * c.a * (1.f - a)) / outA;
          };
          c = {blend(layer.color.r, c.r), blend(layer.color.g, c.g), blend(layer.color.b, c.b),
               outA};
        }
        std::uint8_t* out = &rgba_[(static_cast<std::size_t>(cy + y) * width_ + cx + x) * 4];
        const float channels[] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k)
          out[k] =
              static_cast<std::uint8_t>(std::lround(std::clamp(channels[k], 0.f, 1.f) * 255.f));
      }
    // Half a pixel in, so filtering never reaches the neighbouring icon.
    const Vec2 atlas(width_, height_);
    sprites_.push_back({icons[i].name, (Vec2(cx, cy) + Vec2(0.5f)) / atlas,
                        (Vec2(cx + kCell, cy + kCell) - Vec2(0.5f)) / atlas});
  }
  // The plain cell samples its middle only.
  Sprite& plain = sprites_.front();
  plain.uvMin = plain.uvMax = (plain.uvMin + plain.uvMax) * 0.5f;
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
  for (const Sprite& s : sprites_)
    if (s.name == name) return &s;
  return nullptr;
}

const SpriteAtlas::Sprite* SpriteAtlas::RichTextSprite(int index) const {
  static constexpr std::string_view kNames[] = {"coin", "gem"};
  if (index < 0 || index >= static_cast<int>(std::size(kNames))) return nullptr;
  return Find(kNames[index]);
}

unsigned SpriteAtlas::CreateTexture() const {
  return CreateTexture2D(GL_RGBA8, GL_RGBA, width_, height_, rgba_.data());
}

}  // namespace hatch
