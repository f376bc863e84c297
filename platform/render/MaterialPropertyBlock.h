#pragma once
// Per-renderer shader values ("_Glow": added brightness, negative darkens) that don't
// need a material of their own. The values sit inside the block, so setting one on a
// renderer (a hit's glow) never allocates.
//
//   MaterialPropertyBlock block;
//   block.SetFloat("_Glow", 1.f);
//   renderer.SetPropertyBlock(block);
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace hatch {

class MaterialPropertyBlock {
 public:
  static constexpr std::size_t kMaxFloats = 4;

  void SetFloat(std::string_view name, float value) {
    for (std::size_t i = 0; i < count_; ++i)
      if (floats_[i].name == name) {
        floats_[i].value = value;
        return;
      }
    if (count_ == kMaxFloats) {
      Log::Error("A property block holds at most " + std::to_string(kMaxFloats) + " values; '" +
                 std::string(name) + "' was not set");
      return;
    }
    floats_[count_++] = {std::string(name), value};
  }
  float GetFloat(std::string_view name, float fallback = 0.f) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (floats_[i].name == name) return floats_[i].value;
    return fallback;
  }
  void Clear() { count_ = 0; }

 private:
  struct Entry {
    std::string name;  // short names stay inside the string
    float value = 0.f;
  };
  std::array<Entry, kMaxFloats> floats_;
  std::size_t count_ = 0;
};

}  // namespace hatch
