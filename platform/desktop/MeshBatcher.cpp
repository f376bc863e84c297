/*
 * Walks the scene's active objects and sorts their mesh renderers into instance runs by mesh and
 * material. Collect works in two passes: Visit counts casters and others per batch and notes each
 * renderer, then Place turns the counts into positions in one shared array and writes the
 * instances there. Batches and their indices persist from one Collect to the next, while the spans
 * are set anew each time.
 */
#include "platform/desktop/MeshBatcher.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace hatch {

namespace {
// Room for a world's meshes in both materials from the start.
constexpr std::size_t kBatchRoom = 128;
}  // namespace

MeshBatcher::MeshBatcher() {
  batches_.reserve(kBatchRoom);
  cursors_.reserve(kBatchRoom);
  index_.reserve(kBatchRoom);
}

void MeshBatcher::Collect(Scene& scene) {
  // Renderers are made when a world is built or a pool fills, never in steady play; room for
  // all of them is room for any frame.
  const std::size_t room = MeshRenderer::alive();
  if (seen_.capacity() < room) {
    seen_.reserve(room);
    instances_.reserve(room);
  }
  seen_.clear();
  // The cursors hold counts during Visit and write positions during Place, so last frame's
  // positions must be zeroed before counting.
  for (Cursor& c : cursors_) c = {};
  for (Transform* root : scene.roots()) Visit(*root);
  Place();
}

void MeshBatcher::Visit(Transform& t) {
  GameObject& object = t.gameObject();
  // Returning here skips the whole subtree, so children of an inactive object are not drawn
  // either.
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
    if (!renderer || !renderer->isActiveAndEnabled()) continue;
    const Mesh* mesh = renderer->sharedMesh();
    if (!mesh || mesh->indices.empty()) continue;
    // Alpha a hair below 1 still counts as opaque, so rounding at the end of a fade does not leave
    // a mesh in the blended pass.
    const MeshMaterial material =
        renderer->color.a < 0.999f ? MeshMaterial::Transparent : MeshMaterial::Opaque;
    const std::uint32_t batch = BatchFor(mesh, material);
    // Counted here, placed in Place: casters first, each group in the order met.
    (renderer->castShadows ? cursors_[batch].casters : cursors_[batch].others)++;
    seen_.push_back({batch, renderer->castShadows, renderer});
  }
  for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i));
}

// Lays the batches end to end. With counts of 2 casters and 1 other, then 0 and 3, the first batch
// starts at 0 with its other at 2, and the second starts at 3.
void MeshBatcher::Place() {
  // Sized before any span is taken, since a reallocation afterwards would leave the spans pointing
  // at freed memory.
  instances_.resize(seen_.size());
  std::size_t start = 0;
  for (std::size_t b = 0; b < batches_.size(); ++b) {
    Cursor& c = cursors_[b];
    const std::size_t count = c.casters + c.others;
    batches_[b].instances = std::span(instances_).subspan(start, count);
    batches_[b].casters = c.casters;
    c = {.casters = start, .others = start + c.casters};
    start += count;
  }
  for (const Seen& s : seen_) {
    Cursor& c = cursors_[s.batch];
    const MeshRenderer& r = *s.renderer;
    // The post-increment hands out the next free place in the renderer's group.
    instances_[s.casts ? c.casters++ : c.others++] = {r.transform().localToWorldMatrix(), r.color,
                                                      r.glow(), r.receiveShadows ? 1.f : 0.f,
                                                      s.casts ? 1.f : 0.f};
  }
}

// Gives the batch's index, adding the opaque and transparent pair when the mesh is new. `cursors_`
// grows in step with `batches_`, so one index serves both.
std::uint32_t MeshBatcher::BatchFor(const Mesh* mesh, MeshMaterial material) {
  if (const auto found = index_.find(Key{mesh, material}); found != index_.end())
    return found->second;
  for (const MeshMaterial m : {MeshMaterial::Opaque, MeshMaterial::Transparent}) {
    index_.emplace(Key{mesh, m}, static_cast<std::uint32_t>(batches_.size()));
    MeshBatch& batch = batches_.emplace_back();
    batch.mesh = mesh;
    batch.material = m;
    cursors_.emplace_back();
  }
  return index_.at(Key{mesh, material});
}

int MeshBatcher::nonEmptyBatches() const {
  return static_cast<int>(std::count_if(batches_.begin(), batches_.end(),
                                        [](const MeshBatch& b) { return !b.instances.empty(); }));
}

std::size_t MeshBatcher::triangles() const {
  std::size_t sum = 0;
  // Empty batches are passed over before their mesh is read, as it may not have been in the scene
  // this time.
  for (const MeshBatch& b : batches_)
    if (!b.instances.empty()) sum += b.mesh->triangleCount() * b.instances.size();
  return sum;
}

}  // namespace hatch
