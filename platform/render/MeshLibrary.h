#pragma once
// Shared meshes by name: procedural primitives and authored models, built once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace hatch {

class MeshLibrary {
 public:
  // The mesh of that name, building a procedural primitive on first request; null if unknown.
  static const Mesh* Get(std::string_view name);
  // Adds (or replaces) a mesh under its name; returns the stored mesh.
  static const Mesh* Add(std::unique_ptr<Mesh> mesh);
  // How to build a mesh the first time its name is asked for (a null result counts as unknown).
  static void AddBuilder(std::string name, std::function<std::unique_ptr<Mesh>()> build);
};

}  // namespace hatch
