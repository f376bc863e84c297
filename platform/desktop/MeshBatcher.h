#pragma once
// Gathers the scene's visible mesh renderers into draw batches, one per mesh and material
// (opaque or transparent), each a list of instances. CPU only; buffers are reused from
// frame to frame.
#include <cstddef>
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
  // Shadow casters first, so the shadow pass draws the first `casters` only.
  std::vector<MeshInstance> instances;
  std::size_t casters = 0;
};

class MeshBatcher {
 public:
  void Collect(Scene& scene);
  // Batches of the last Collect, in the order their first renderer was met; some may be
  // empty (kept so their buffers are reused).
  const std::vector<MeshBatch>& batches() const { return batches_; }
  int nonEmptyBatches() const;
  std::size_t triangles() const;

 private:
  void Visit(Transform& t);
  MeshBatch& BatchFor(const Mesh* mesh, MeshMaterial material);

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
  std::vector<MeshBatch> batches_;
  std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}  // namespace hatch
