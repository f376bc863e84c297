#pragma once
// The physics layers of the running scene, by name. A GameObject's `layer` is an index into
// the scene's table (authored in its PhysicsSettings; "Default", layer 0, is the ground);
// masks have bit `layer` set for each layer they include.
//
//   const int food = Layers::NameToLayer("Food");
//   Physics::Raycast(from, {0, -1, 0}, 10, Layers::GetMask("Default"), hit);
#include <initializer_list>
#include <string_view>

#include "platform/physics/LayerTable.h"

namespace hatch {

class Layers {
 public:
  static constexpr int kCount = LayerTable::kCount;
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
  // The current loop's table; only "Default" when no loop runs.
  static const LayerTable& Table();
};

}  // namespace hatch
