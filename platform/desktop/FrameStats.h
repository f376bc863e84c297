#pragma once
// Frame time, draw calls and triangles averaged over each second, for --stats.
#include <cstddef>
#include <string>

namespace hatch {

class FrameStats {
 public:
  // One frame's figures; true when a second has gathered and `line` was filled.
  bool Add(float frameSeconds, int drawCalls, std::size_t triangles, std::string& line);

 private:
  float elapsed_ = 0.f;
  int frames_ = 0;
  long long drawCalls_ = 0;
  std::size_t triangles_ = 0;
};

}  // namespace hatch
