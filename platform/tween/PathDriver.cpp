/*
 * Moves a point at even speed along a smooth curve, treated as a chain of short straight pieces.
 * Begin reads the start and fills a table of running lengths, one per vertex; Apply looks up the
 * eased share of the total there and blends between the two vertices around it. Vertices are
 * computed again when needed, not stored.
 */
#include "platform/tween/PathDriver.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenValue.h"

namespace hatch {
namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

}  // namespace

PathDriver::PathDriver(Callback<Vec3()> getter, Callback<void(Vec3)> setter,
                       std::span<const Vec3> points, int resolution)
    : getter_(std::move(getter)), setter_(std::move(setter)), resolution_(resolution) {
  if (resolution_ < 1) {
    Log::Error("A path needs a resolution of at least 1; using 1");
    resolution_ = 1;
  }
  if (points.empty()) Log::Error("A path needs at least one point; the tween stands still");
  points_.assign(points.begin(), points.end());
  lengths_.reserve(points_.size() * static_cast<std::size_t>(resolution_) + 1);
}

Vec3 PathDriver::At(std::ptrdiff_t i) const {
  i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(points_.size()));
  return i == 0 ? start_ : points_[static_cast<std::size_t>(i) - 1];
}

Vec3 PathDriver::Vertex(std::size_t j) const {
  if (j == 0) return start_;
  const auto res = static_cast<std::size_t>(resolution_);
  const auto i = static_cast<std::ptrdiff_t>((j - 1) / res);
  // With resolution 10, vertex 13 gives i = 1 and k = 3: three tenths of the way from point 1 to
  // point 2.
  const auto k = static_cast<int>((j - 1) % res) + 1;
  if (k == resolution_) return At(i + 1);
  return CatmullRom(At(i - 1), At(i), At(i + 1), At(i + 2), static_cast<float>(k) / resolution_);
}

void PathDriver::Begin(bool relative) {
  start_ = getter_();
  if (relative)
    for (Vec3& p : points_) p += start_;
  // Without points this is 1, so the total length stays 0 and Apply keeps setting the start.
  const std::size_t vertices = points_.size() * static_cast<std::size_t>(resolution_) + 1;
  lengths_.clear();
  lengths_.push_back(0.f);
  Vec3 last = start_;
  for (std::size_t j = 1; j < vertices; ++j) {
    const Vec3 p = Vertex(j);
    lengths_.push_back(lengths_.back() + glm::length(p - last));
    last = p;
  }
}

void PathDriver::Apply(const TweenProgress& p) {
  const float total = lengths_.back();
  const float t = std::clamp(p.eased, 0.f, 1.f);
  // Past this check along is below total, so the search always finds a longer entry. Repeated
  // points give equal lengths, which upper_bound steps over.
  if (t >= 1.f || total <= 0.f) {
    setter_(t >= 1.f ? Vertex(lengths_.size() - 1) : start_);
    return;
  }
  const float along = t * total;
  const auto next = std::upper_bound(lengths_.begin(), lengths_.end(), along);
  const std::size_t j = static_cast<std::size_t>(next - lengths_.begin());  // >= 1
  const float piece = lengths_[j] - lengths_[j - 1];
  const float f = piece > 0.f ? (along - lengths_[j - 1]) / piece : 1.f;
  setter_(TweenValue<Vec3>::Lerp(Vertex(j - 1), Vertex(j), f));
}

float PathDriver::Distance() const {
  return lengths_.empty() ? 0.f : lengths_.back();
}

}  // namespace hatch
