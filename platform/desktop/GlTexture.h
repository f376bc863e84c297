#pragma once
// A linear-filtered, edge-clamped 2D texture made from pixels in memory; the caller owns
// and deletes it. Leaves the texture binding and unpack alignment as they were.
#include <cstdint>

namespace hatch {

unsigned CreateTexture2D(int internalFormat, unsigned format, int width, int height,
                         const std::uint8_t* pixels);

}  // namespace hatch
