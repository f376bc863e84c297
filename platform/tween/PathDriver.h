#pragma once
#include <array>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <vector>

#include "platform/math/Types.h"
#include "platform/time/Callback.h"
#include "platform/tween/TweenDriver.h"

namespace hatch {

// Follows a Catmull-Rom curve from the start position through `points`, at even speed along
// the curve. Each span between two points is cut into `resolution` straight pieces.
//
// The points and the length table live in a buffer inside the driver, so a short path (a few
// points at the usual resolution, like a kick's arc) starts without touching the heap; a
// longer one spills over to it.
class PathDriver final : public TweenDriver {
 public:
  PathDriver(Callback<Vec3()> getter, Callback<void(Vec3)> setter, std::span<const Vec3> points,
             int resolution);
  PathDriver(const PathDriver&) = delete;
  PathDriver& operator=(const PathDriver&) = delete;

  void Begin(bool relative) override;
  void Apply(const TweenProgress& p) override;
  float Distance() const override;

 private:
  // Vertex `j` of the polyline: 0 is the start, every `resolution_`-th one a point.
  Vec3 Vertex(std::size_t j) const;
  // Point `i` of the curve with the start as point 0; the ends are their own neighbours.
  Vec3 At(std::ptrdiff_t i) const;

  // Three points at resolution 10: the points and 31 lengths.
  static constexpr std::size_t kInlineBytes = 176;

  Callback<Vec3()> getter_;
  Callback<void(Vec3)> setter_;
  int resolution_;
  Vec3 start_{0.f};
  alignas(std::max_align_t) std::array<std::byte, kInlineBytes> inline_;
  std::pmr::monotonic_buffer_resource memory_{inline_.data(), inline_.size()};
  std::pmr::vector<Vec3> points_{&memory_};
  // The length along the curve at each polyline vertex.
  std::pmr::vector<float> lengths_{&memory_};
};

}  // namespace hatch
