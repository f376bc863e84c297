#pragma once
// Per-renderer shader values ("_Glow": added brightness, negative darkens) that don't
// need a material of their own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hatch {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
      if (n == name) {
        v = value;
        return;
      }
    floats_.emplace_back(std::string(name), value);
  }
  float GetFloat(std::string_view name, float fallback = 0.f) const {
    for (const auto& [n, v] : floats_)
      if (n == name) return v;
    return fallback;
  }
  void Clear() { floats_.clear(); }

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace hatch
