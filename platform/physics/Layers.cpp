#include "platform/physics/Layers.h"

#include <array>
#include <string>

#include "platform/log/Log.h"

namespace hatch {
namespace {
// "Default" holds the ground; the others are the usual engine layers.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return kNames[layer];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0)
      Log::Error("Unknown physics layer \"" + std::string(name) + "\"");
    else
      mask |= 1 << layer;
  }
  return mask;
}

}  // namespace hatch
