#pragma once
// Draws mesh batches instanced: each mesh is uploaded once, each batch keeps its own
// instance buffer, filled once a frame and drawn by both the shadow and the colour pass (the
// small batches go in one stream per pass instead: SmallBatches).
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/MeshBatcher.h"

namespace hatch {

// Points attributes 0 to 2 (position, normal, colour) at the bound array buffer of Vertex.
void PointAtMeshVertices();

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
  // One draw each: every instance of these batches, or the shadow casters only (the first
  // `casters` instances).
  int DrawAll(const std::vector<const MeshBatch*>& batches, std::size_t& triangles);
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
