/*
 * Keeps one process-wide map of built meshes and one of builders, which starts with the
 * primitives. Get returns a stored mesh if there is one, else runs the builder and stores the
 * result through Add.
 */
#include "platform/render/MeshLibrary.h"

#include <map>

#include "platform/render/MeshBuilders.h"

namespace hatch {
namespace {
struct Library {
  Library() {
    for (const auto& [name, build] : PrimitiveMeshes()) builders.emplace(name, build);
  }
  std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;
  std::map<std::string, std::function<std::unique_ptr<Mesh>()>, std::less<>> builders;
};
Library& library() {
  static Library l;
  return l;
}
}  // namespace

const Mesh* MeshLibrary::Get(std::string_view name) {
  Library& l = library();
  if (auto it = l.meshes.find(name); it != l.meshes.end()) return it->second.get();
  auto builder = l.builders.find(name);
  if (builder == l.builders.end()) return nullptr;
  auto mesh = builder->second();
  if (!mesh) return nullptr;
  // Add files a mesh under its own name, so this must come first or the next Get would not find
  // it.
  mesh->name = std::string(name);
  return Add(std::move(mesh));
}

const Mesh* MeshLibrary::Add(std::unique_ptr<Mesh> mesh) {
  auto& slot = library().meshes[mesh->name];
  // Replacing keeps the stored mesh's address: renderers hold on to it.
  if (slot)
    *slot = std::move(*mesh);
  else
    slot = std::move(mesh);
  return slot.get();
}

void MeshLibrary::AddBuilder(std::string name, std::function<std::unique_ptr<Mesh>()> build) {
  // A mesh already built under this name stays in use; the new builder runs only if none is
  // stored.
  library().builders[std::move(name)] = std::move(build);
}

}  // namespace hatch
