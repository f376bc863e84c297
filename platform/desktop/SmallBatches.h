#pragma once
// The small batches of a frame drawn in one call per pass. A world has a few dozen distinct
// meshes, most of them small items, and each instanced draw is what a phone's driver charges
// for; moving a few ten thousand vertices to world space on the CPU costs less. The batches
// with the fewest vertices, smallest first and up to a vertex budget per pass, join a stream:
// the shadow casters' positions for the shadow pass, and for the colour pass every instance's
// vertices with its tint (a batch with a glowing instance, or one that takes no shadows, stays
// instanced that frame). The bigger batches are left for the instanced draws. The lists keep
// their capacity from frame to frame.
//
//   small.Build(meshes.batches());
//   draws += small.DrawShadows(triangles) + drawer.DrawCasters(small.bigCasters(), triangles);
//   draws += small.DrawColour(triangles) + drawer.DrawAll(small.bigOpaque(), triangles);
#include <cstdint>
#include <vector>

#include "platform/desktop/MeshBatcher.h"
#include "platform/render/Mesh.h"

namespace hatch {

// Vertices moved to world space a frame, per pass: the shadow stream's carry only positions
// to the GPU, the colour stream's a normal and a colour too.
struct SmallBatchBudget {
  std::size_t shadow = 32768;
  std::size_t colour = 24576;
};

class SmallBatches {
 public:
  // Vertices moved a frame: the shadow stream's carry only positions to the GPU.
  struct Budget {
    std::size_t shadow = 32768;
    std::size_t colour = 24576;
  };

  SmallBatches() = default;
  ~SmallBatches();
  SmallBatches(const SmallBatches&) = delete;
  SmallBatches& operator=(const SmallBatches&) = delete;

  void Build(const std::vector<MeshBatch>& batches, SmallBatchBudget budget = {});
  // Each uploads its stream and draws it with the program in use (the mesh layout, the
  // per-instance attributes held at identity); the draw calls made, 0 or 1.
  int DrawShadows(std::size_t& triangles);
  int DrawColour(std::size_t& triangles);

  // What the streams left to the instanced draws.
  const std::vector<const MeshBatch*>& bigCasters() const { return bigCasters_; }
  const std::vector<const MeshBatch*>& bigOpaque() const { return bigOpaque_; }
  const std::vector<Vertex>& shadowStream() const { return shadow_.vertices; }
  const std::vector<Vertex>& colourStream() const { return colour_.vertices; }

 private:
  struct Stream {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
  };
  // Fills `stream` from the smallest of `order` (cost = vertices × `count`), the rest to `big`.
  template <class Count, class Add>
  void Split(std::vector<const MeshBatch*>& order, Count count, std::size_t budget,
             std::vector<const MeshBatch*>& big, Add add);
  static int Draw(Stream& stream, std::size_t& triangles);

  Stream shadow_, colour_;
  std::vector<const MeshBatch*> bigCasters_, bigOpaque_;
  std::vector<const MeshBatch*> order_;  // scratch
};

}  // namespace hatch
