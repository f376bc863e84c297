/*
 * Sums frames until at least a second has passed, then writes their averages as one line and
 * starts again from zero.
 */
#include "platform/desktop/FrameStats.h"

#include <fmt/format.h>

namespace hatch {

bool FrameStats::Add(float frameSeconds, int drawCalls, std::size_t triangles, std::string& line) {
  elapsed_ += frameSeconds;
  ++frames_;
  drawCalls_ += drawCalls;
  triangles_ += triangles;
  if (elapsed_ < 1.f) return false;
  const double frames = frames_;
  // For 50 frames in 1.0 s this gives 20.00 ms and 50 fps.
  line = fmt::format("frame {:.2f} ms ({:.0f} fps), {:.0f} draw calls, {:.0f} triangles",
                     1000.0 * elapsed_ / frames, frames / elapsed_,
                     static_cast<double>(drawCalls_) / frames,
                     static_cast<double>(triangles_) / frames);
  *this = FrameStats();
  return true;
}

}  // namespace hatch
