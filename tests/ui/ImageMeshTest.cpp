/*
 * Turns an Image and a rectangle into triangles and checks the covered area, chosen points and
 * texture coordinates. Area and Covers look only at the resulting shape, so the radial tests don't
 * depend on how the mesh is divided into triangles. A few checks do read vertices 0 and 2 as
 * opposite corners of a quad and rely on that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/time/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"

namespace hatch {
namespace {

// Sums half the cross product of two edges for each group of three vertices. The absolute value
// makes winding irrelevant, but overlapping triangles would be counted twice.
float Area(const std::vector<UiVertex>& v) {
  float area = 0.f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// A point is inside when it lies on the same side of all three edges. Accepting either sign
// handles both windings, and zero counts as inside, so points on an edge are covered.
bool Covers(const std::vector<UiVertex>& v, Vec2 p) {
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const auto side = [&](Vec2 a, Vec2 b) {
      return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const float d1 = side(v[i].position, v[i + 1].position);
    const float d2 = side(v[i + 1].position, v[i + 2].position);
    const float d3 = side(v[i + 2].position, v[i].position);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

class Fills : public ::testing::Test {
 protected:
  Runtime rt;
  Image& image = *GameObject::Create("bar")->AddComponent<Image>();
  const UiRect rect{{-100, -50}, {100, 50}};  // 200 × 100
  // Each call starts with an empty vector, so changes to the image between calls can be compared
  // without leftovers.
  std::vector<UiVertex> Build() {
    std::vector<UiVertex> v;
    BuildImageMesh(image, rect, v);
    return v;
  }
};

TEST_F(Fills, SimpleImagesAreOneQuadWithFullUvs) {
  image.fillAmount = 0.3f;  // ignored unless filled
  const auto v = Build();
  // Two triangles with no shared vertices.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(Area(v), 20000.f);
  EXPECT_EQ(v[0].uv, Vec2(0, 0));
  EXPECT_EQ(v[2].uv, Vec2(1, 1));
}

TEST_F(Fills, HorizontalFillsFromEitherSide) {
  image.type = ImageType::Filled;
  image.fillAmount = 0.25f;
  auto v = Build();
  // A quarter of 200 × 100 is 5000.
  EXPECT_FLOAT_EQ(Area(v), 5000.f);
  EXPECT_TRUE(Covers(v, {-90, 0}));
  EXPECT_FALSE(Covers(v, {90, 0}));
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f);  // the sprite is cut, not squeezed
  image.fillOrigin = 1;
  v = Build();
  EXPECT_TRUE(Covers(v, {90, 0}));
  EXPECT_FALSE(Covers(v, {-90, 0}));
  // Nothing to fill means no vertices at all, not a quad without width. Above 1 the amount is
  // clamped, so 7 fills the whole rectangle.
  for (float amount : {0.f, -1.f}) {
    image.fillAmount = amount;
    EXPECT_TRUE(Build().empty());
  }
  image.fillAmount = 7.f;
  EXPECT_FLOAT_EQ(Area(Build()), 20000.f);
}

TEST_F(Fills, RadialFillsSweepFromTheOrigin) {
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Radial360;
  // On a square, eighths of a turn end on corners or edge midpoints: exact areas.
  const UiRect square{{-50, -50}, {50, 50}};
  for (float amount : {0.125f, 0.25f, 0.5f, 0.875f, 1.f}) {
    image.fillAmount = amount;
    std::vector<UiVertex> v;
    BuildImageMesh(image, square, v);
    // An eighth is the triangle from the centre to an edge midpoint and a corner: 50 * 50 / 2 =
    // 1250, which is 10000 * 0.125.
    EXPECT_NEAR(Area(v), 10000.f * amount, 0.5f) << amount;
  }
  // From the bottom, clockwise: the bottom-left quarter first.
  image.fillAmount = 0.25f;
  auto v = Build();
  EXPECT_TRUE(Covers(v, {-50, -40}));  // bottom-left
  EXPECT_FALSE(Covers(v, {50, -40}));  // bottom-right comes last going clockwise
  EXPECT_FALSE(Covers(v, {0, 40}));
  // The origin is still the bottom, so reversing the direction mirrors the filled quarter to the
  // right.
  image.fillClockwise = false;
  v = Build();
  EXPECT_TRUE(Covers(v, {50, -40}));
  EXPECT_FALSE(Covers(v, {-50, -40}));
  image.fillOrigin = 2;  // from the top, counter-clockwise: top-left first
  v = Build();
  EXPECT_TRUE(Covers(v, {-50, 40}));
  EXPECT_FALSE(Covers(v, {50, 40}));
}

}  // namespace
}  // namespace hatch
