#pragma once
// Reads back what the bound framebuffer shows and writes it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace hatch {

// RGBA rows, top row first.
std::vector<std::uint8_t> ReadPixels(int width, int height);
// False (logged) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace hatch
