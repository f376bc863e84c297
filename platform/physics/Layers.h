#pragma once
// Named physics layers. A GameObject's `layer` is an index into this fixed table; masks
// have bit `layer` set for each layer they include.
#include <initializer_list>
#include <string_view>

namespace hatch {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kAllLayers = -1;

  // -1 for a name that is not in the table.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
  // Unknown names are logged as errors and add nothing to the mask.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace hatch
