#include "platform/render/MeshLibrary.h"

#include <map>

namespace hatch {
namespace {
struct Library {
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
  mesh->name = std::string(name);
  return Add(std::move(mesh));
}

const Mesh* MeshLibrary::Add(std::unique_ptr<Mesh> mesh) {
  auto& slot = library().meshes[mesh->name];
  slot = std::move(mesh);
  return slot.get();
}

void MeshLibrary::AddBuilder(std::string name, std::function<std::unique_ptr<Mesh>()> build) {
  library().builders[std::move(name)] = std::move(build);
}

}  // namespace hatch
