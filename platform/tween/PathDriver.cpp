#include "platform/tween/PathDriver.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenValue.h"

namespace hatch {
namespace {

Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

}  // namespace

PathDriver::PathDriver(Callback<Vec3()> getter, Callback<void(Vec3)> setter,
                       std::vector<Vec3> points, int resolution)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      points_(std::move(points)),
      resolution_(resolution) {
  if (resolution_ < 1) {
    Log::Error("A path needs a resolution of at least 1; using 1");
    resolution_ = 1;
  }
  if (points_.empty()) Log::Error("A path needs at least one point; the tween stands still");
  const std::size_t vertices = points_.size() * static_cast<std::size_t>(resolution_) + 1;
  polyline_.reserve(vertices);
  lengths_.reserve(vertices);
}

void PathDriver::Begin(bool relative) {
  const Vec3 start = getter_();
  if (relative)
    for (Vec3& p : points_) p += start;
  // The curve passes through the start and every point; the ends are their own neighbours.
  const std::size_t n = points_.size() + 1;
  auto at = [&](std::ptrdiff_t i) {
    i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1);
    return i == 0 ? start : points_[static_cast<std::size_t>(i) - 1];
  };
  polyline_.clear();
  lengths_.clear();
  polyline_.push_back(start);
  lengths_.push_back(0.f);
  for (std::ptrdiff_t i = 0; i + 1 < static_cast<std::ptrdiff_t>(n); ++i) {
    for (int k = 1; k <= resolution_; ++k) {
      const Vec3 p = k == resolution_ ? at(i + 1)
                                      : CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                                   static_cast<float>(k) / resolution_);
      lengths_.push_back(lengths_.back() + glm::length(p - polyline_.back()));
      polyline_.push_back(p);
    }
  }
}

void PathDriver::Apply(const TweenProgress& p) {
  const float total = lengths_.back();
  const float t = std::clamp(p.eased, 0.f, 1.f);
  if (t >= 1.f || total <= 0.f) {
    setter_(t >= 1.f ? polyline_.back() : polyline_.front());
    return;
  }
  const float along = t * total;
  const auto next = std::upper_bound(lengths_.begin(), lengths_.end(), along);
  const std::size_t j = static_cast<std::size_t>(next - lengths_.begin());  // >= 1
  const float piece = lengths_[j] - lengths_[j - 1];
  const float f = piece > 0.f ? (along - lengths_[j - 1]) / piece : 1.f;
  setter_(TweenValue<Vec3>::Lerp(polyline_[j - 1], polyline_[j], f));
}

float PathDriver::Distance() const {
  return lengths_.empty() ? 0.f : lengths_.back();
}

}  // namespace hatch
