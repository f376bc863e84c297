#pragma once
// Gathers the scene's visible mesh renderers into draw batches, one per mesh and material
// (opaque or transparent), each a run of instances. CPU only.
//
// Every batch's instances live in one list with room for every mesh renderer alive, so a
// frame that shows more of one mesh than ever before finds room: the list grows only after
// renderers were made. A mesh met in one material gets its batch in the other as well, so a
// creature fading out never adds one in play.
//
//   MeshBatcher batcher;
//   batcher.Collect(scene);
//   for (const MeshBatch& b : batcher.batches()) Draw(*b.mesh, b.instances);
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/Mesh.h"

namespace hatch {

class Scene;
class Transform;

enum class MeshMaterial { Opaque, Transparent };

// What the mesh shader reads per instance; the layout matches mesh.vert's attributes.
struct MeshInstance {
  Mat4 model;
  Color color;
  float glow;
  float receiveShadows;  // 0 or 1
  float castShadows;     // 0 or 1; unused by the shader, pads the instance to 96 bytes
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  MeshMaterial material = MeshMaterial::Opaque;
  // Shadow casters first, so the shadow pass draws the first `casters` only. Valid until
  // the next Collect.
  std::span<MeshInstance> instances;
  std::size_t casters = 0;
};

class MeshRenderer;

class MeshBatcher {
 public:
  MeshBatcher();
  void Collect(Scene& scene);
  // Batches of the last Collect, in the order their mesh was first met; some may be empty
  // (kept so the drawer's buffers are reused).
  const std::vector<MeshBatch>& batches() const { return batches_; }
  int nonEmptyBatches() const;
  std::size_t triangles() const;

 private:
  void Visit(Transform& t);
  std::uint32_t BatchFor(const Mesh* mesh, MeshMaterial material);
  void Place();

  struct Key {
    const Mesh* mesh;
    MeshMaterial material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.mesh) ^ static_cast<std::size_t>(k.material);
    }
  };
  // A visible renderer and its batch, in the order met; Place writes each one's instance.
  struct Seen {
    std::uint32_t batch;
    bool casts;
    const MeshRenderer* renderer;
  };
  // Where a batch's next caster and next other instance go while placing.
  struct Cursor {
    std::size_t casters = 0, others = 0;
  };
  std::vector<MeshBatch> batches_;
  std::vector<Cursor> cursors_;
  std::unordered_map<Key, std::uint32_t, KeyHash> index_;
  std::vector<Seen> seen_;
  std::vector<MeshInstance> instances_;
};

}  // namespace hatch
