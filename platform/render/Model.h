#pragma once
// A model: a small tree of coloured parts, each a shared mesh placed relative to its parent,
// baked into one mesh so that it draws as one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace hatch {

struct ModelPart {
  std::string mesh;  // a primitive or another model, by library name
  Color color;
  Vec3 position{0.f};
  Quat rotation = kIdentity;
  Vec3 scale{1.f};
  std::vector<ModelPart> parts;  // placed in this part's space
};

// Vertex colours are the part's colour times the mesh's own. Null when `find` knows no mesh
// of some part's name; `missing` then holds that name.
std::unique_ptr<Mesh> BakeModel(std::string name, const std::vector<ModelPart>& parts,
                                const std::function<const Mesh*(std::string_view)>& find,
                                std::string& missing);

}  // namespace hatch
