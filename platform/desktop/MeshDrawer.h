#pragma once
// Draws mesh batches instanced: each mesh is uploaded once, each batch keeps its own
// instance buffer, filled once a frame for the colour pass (the shadow pass draws the
// casters in one stream: ShadowCasters).
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/MeshBatcher.h"

namespace hatch {

class MeshDrawer {
 public:
  MeshDrawer() = default;
  ~MeshDrawer();
  MeshDrawer(const MeshDrawer&) = delete;
  MeshDrawer& operator=(const MeshDrawer&) = delete;

  // Sends this frame's instances of every batch to the GPU.
  void Upload(const std::vector<MeshBatch>& batches);
  // One instanced draw per non-empty batch of `material` with the program in use. Returns
  // the draw calls made; adds triangles.
  int Draw(const std::vector<MeshBatch>& batches, MeshMaterial material, std::size_t& triangles);
  // The shadow casters of these batches (the first `casters` instances), one draw each.
  int DrawCasters(const std::vector<const MeshBatch*>& batches, std::size_t& triangles);

 private:
  struct GpuMesh {
    unsigned vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    // The arrays uploaded: the library replaces a mesh's contents in place.
    const void* vertices = nullptr;
    const void* indices = nullptr;
  };
  struct GpuBatch {
    unsigned vertexArray = 0, instanceBuffer = 0;
    std::size_t capacity = 0;  // instances the buffer holds
  };
  const GpuMesh& MeshFor(const Mesh& mesh);
  GpuBatch& BatchFor(const MeshBatch& batch);
  int DrawBatch(const MeshBatch& batch, std::size_t count, std::size_t& triangles);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  // By mesh and material: the batcher's vector may move its batches.
  std::map<std::pair<const Mesh*, MeshMaterial>, GpuBatch> batches_;
};

}  // namespace hatch
