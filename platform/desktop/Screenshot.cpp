/*
 * Copies the bound framebuffer into an unpadded RGBA array, opaque and top row first, which is the
 * layout the PNG writer takes.
 */
#include "platform/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace hatch {

// The rows are flipped in place by swapping pairs, so an odd height leaves the middle row alone:
// of 5 rows, 0 swaps with 4 and 1 with 3.
std::vector<std::uint8_t> ReadPixels(int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(height));
  // Rows must follow each other without padding, or they would not start at multiples of `row`.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The window shows the picture opaque whatever blending left in alpha.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // GL's first row is the bottom one.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
  return rgba;
}

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
  // The PNG writer is not told the vector's length, so the size must match exactly: 2x2 needs 16
  // bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error(fmt::format("screenshot {}: no picture of {}x{}", path, width, height));
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error(fmt::format("screenshot {}: cannot write the file", path));
    return false;
  }
  return true;
}

}  // namespace hatch
