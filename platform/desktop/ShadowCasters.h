#pragma once
// The shadow pass in fewer draws: the opaque batches with the fewest caster vertices, smallest
// first and up to `vertexBudget` in all, are moved to world space on the CPU into one stream
// and drawn at once; the bigger ones stay instanced. A world has a few dozen distinct meshes,
// most of them small items, and each instanced draw is what a phone's driver charges for;
// moving a few ten thousand vertices costs less. The lists keep their capacity.
//
//   casters.Build(meshes.batches());
//   draws += casters.Draw(triangles);                          // uWorldSpace on
//   draws += drawer.DrawCasters(casters.instanced(), triangles);  // uWorldSpace off
#include <cstdint>
#include <vector>

#include "platform/desktop/MeshBatcher.h"

namespace hatch {

class ShadowCasters {
 public:
  ShadowCasters() = default;
  ~ShadowCasters();
  ShadowCasters(const ShadowCasters&) = delete;
  ShadowCasters& operator=(const ShadowCasters&) = delete;

  static constexpr std::size_t kVertexBudget = 65536;

  // Splits the opaque batches' casters: the small ones into the world-space stream, the rest
  // into instanced().
  void Build(const std::vector<MeshBatch>& batches, std::size_t vertexBudget = kVertexBudget);
  // Uploads and draws the stream (position only, attribute 0); the draw calls made (0 or 1).
  int Draw(std::size_t& triangles);

  const std::vector<const MeshBatch*>& instanced() const { return instanced_; }
  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  std::vector<const MeshBatch*> instanced_;
  std::vector<const MeshBatch*> order_;  // scratch: the casting batches, smallest first
  std::vector<Vec3> positions_;
  std::vector<std::uint32_t> indices_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace hatch
