/*
 * Builds the triangles for an image: a full quad, a narrower quad for a horizontal fill, or a fan
 * around the centre for a radial one. BuildImageMesh picks the shape, and each shape ends in Emit,
 * which derives uv from the position in the whole rectangle, so a partial fill crops the sprite
 * instead of squeezing it.
 */
#include "platform/ui/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/ui/Image.h"

namespace hatch {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

void Emit(const UiRect& rect, Vec2 a, Vec2 b, Vec2 c, std::vector<UiVertex>& out) {
  // The tiny floor keeps a rectangle of zero width or height from dividing by zero.
  const Vec2 size = glm::max(rect.size(), Vec2(1e-9f));
  for (Vec2 p : {a, b, c}) out.push_back({p, (p - rect.min) / size});
}

void Quad(const UiRect& rect, Vec2 min, Vec2 max, std::vector<UiVertex>& out) {
  Emit(rect, min, {max.x, min.y}, max, out);
  Emit(rect, min, max, {min.x, max.y}, out);
}

// Where a ray from the centre at `angle` leaves the rectangle.
Vec2 OnBorder(const UiRect& rect, float angle) {
  const Vec2 half = rect.size() * 0.5f;
  const Vec2 dir(std::cos(angle), std::sin(angle));
  // A ray parallel to an axis never meets the sides across it, so that distance is infinite and
  // the other one wins.
  const float tx = std::abs(dir.x) > 1e-7f ? half.x / std::abs(dir.x) : INFINITY;
  const float ty = std::abs(dir.y) > 1e-7f ? half.y / std::abs(dir.y) : INFINITY;
  return rect.center() + dir * std::min(tx, ty);
}

// Cuts the swept area into triangles between successive stops. For a square filled clockwise from
// the bottom by 0.25, the stops are 0, π/4 (the bottom-left corner) and π/2, which gives two
// triangles covering the bottom-left quarter.
void Radial(const UiRect& rect, int origin, bool clockwise, float amount,
            std::vector<UiVertex>& out) {
  static constexpr float kOriginAngle[] = {-0.5f, 0.f, 0.5f, 1.f};  // × π: bottom right top left
  const float start = kOriginAngle[std::clamp(origin, 0, 3)] * std::numbers::pi_v<float>;
  const float sweep = amount * kTwoPi * (clockwise ? -1.f : 1.f);
  const Vec2 half = rect.size() * 0.5f;
  const float cornerAngle = std::atan2(half.y, half.x);
  const float corners[] = {cornerAngle, std::numbers::pi_v<float> - cornerAngle,
                           std::numbers::pi_v<float> + cornerAngle, kTwoPi - cornerAngle};

  // The sweep's angles, with a stop at every corner passed, so each triangle's outer
  // edge lies on one side of the rectangle.
  // A sweep of at most one turn passes each corner once: 4 corners + both ends.
  std::array<float, 6> stops{};
  std::size_t count = 0;
  stops[count++] = 0.f;
  for (float corner : corners)
    for (int turn = -2; turn <= 2; ++turn) {
      // Distance from the start in the sweep's direction; trying several turns finds the corner
      // wherever the start angle lies.
      const float along = (corner + turn * kTwoPi - start) * (clockwise ? -1.f : 1.f);
      // Corners exactly at either end are left out, since the ends are stops already, and one slot
      // stays free for the last stop.
      if (along > 0.f && along < std::abs(sweep) && count < stops.size() - 1)
        stops[count++] = along;
    }
  stops[count++] = std::abs(sweep);
  std::sort(stops.begin(), stops.begin() + count);

  const float direction = clockwise ? -1.f : 1.f;
  for (std::size_t i = 1; i < count; ++i) {
    const Vec2 a = OnBorder(rect, start + direction * stops[i - 1]);
    const Vec2 b = OnBorder(rect, start + direction * stops[i]);
    Emit(rect, rect.center(), a, b, out);
  }
}

}  // namespace

void BuildImageMesh(const Image& image, const UiRect& rect, std::vector<UiVertex>& out) {
  const float amount = std::clamp(image.fillAmount, 0.f, 1.f);
  if (image.type == ImageType::Simple || amount >= 1.f) {
    Quad(rect, rect.min, rect.max, out);
    return;
  }
  if (amount <= 0.f) return;
  if (image.fillMethod == FillMethod::Horizontal) {
    // With x from 10 to 210 and an amount of 0.25, the quad covers 10 to 60 from the left, or 160
    // to 210 from the right.
    const float width = rect.size().x * amount;
    if (image.fillOrigin == 1)
      Quad(rect, {rect.max.x - width, rect.min.y}, rect.max, out);
    else
      Quad(rect, rect.min, {rect.min.x + width, rect.max.y}, out);
    return;
  }
  Radial(rect, image.fillOrigin, image.fillClockwise, amount, out);
}

}  // namespace hatch
