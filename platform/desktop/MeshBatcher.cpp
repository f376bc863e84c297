#include "platform/desktop/MeshBatcher.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace hatch {

void MeshBatcher::Collect(Scene& scene) {
  for (MeshBatch& b : batches_) b.instances.clear();
  for (Transform* root : scene.roots()) Visit(*root);
  for (MeshBatch& b : batches_) {
    const auto split = std::partition(b.instances.begin(), b.instances.end(),
                                      [](const MeshInstance& i) { return i.castShadows > 0.5f; });
    b.casters = static_cast<std::size_t>(split - b.instances.begin());
  }
}

void MeshBatcher::Visit(Transform& t) {
  GameObject& object = t.gameObject();
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
    if (!renderer || !renderer->isActiveAndEnabled()) continue;
    const Mesh* mesh = renderer->sharedMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const MeshMaterial material =
        renderer->color.a < 0.999f ? MeshMaterial::Transparent : MeshMaterial::Opaque;
    BatchFor(mesh, material)
        .instances.push_back({t.localToWorldMatrix(), renderer->color, renderer->glow(),
                              renderer->receiveShadows ? 1.f : 0.f,
                              renderer->castShadows ? 1.f : 0.f});
  }
  for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i));
}

MeshBatch& MeshBatcher::BatchFor(const Mesh* mesh, MeshMaterial material) {
  const auto [it, added] = index_.try_emplace(Key{mesh, material}, batches_.size());
  if (added) {
    MeshBatch& batch = batches_.emplace_back();
    batch.mesh = mesh;
    batch.material = material;
  }
  return batches_[it->second];
}

int MeshBatcher::nonEmptyBatches() const {
  return static_cast<int>(std::count_if(batches_.begin(), batches_.end(),
                                        [](const MeshBatch& b) { return !b.instances.empty(); }));
}

std::size_t MeshBatcher::triangles() const {
  std::size_t sum = 0;
  for (const MeshBatch& b : batches_)
    if (!b.instances.empty()) sum += b.mesh->triangleCount() * b.instances.size();
  return sum;
}

}  // namespace hatch
