#pragma once
#include <atomic>
#include <cstddef>
#include <string>

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace hatch {

// Draws a shared mesh with a flat colour. Data only: the desktop renderer draws it.
class MeshRenderer : public Component {
  HATCH_COMPONENT(MeshRenderer, Component)

 public:
  MeshRenderer() { ++alive_; }
  ~MeshRenderer() override { --alive_; }
  // Mesh renderers alive in the process, active or not: the most a frame can draw.
  static std::size_t alive() { return alive_; }

  std::string mesh;  // name in the mesh library, e.g. "sphere"
  Color color;
  bool castShadows = true;
  bool receiveShadows = true;

  // The mesh drawn; resolved from `mesh` by name on first use.
  const Mesh* sharedMesh() const;
  void SetSharedMesh(const Mesh* m);

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  float glow() const { return block_.GetFloat("_Glow"); }
  void SetGlow(float glow) { block_.SetFloat("_Glow", glow); }

  // World-space box around the mesh.
  Bounds bounds() const;

 private:
  static inline std::atomic<std::size_t> alive_ = 0;
  mutable const Mesh* resolved_ = nullptr;
  MaterialPropertyBlock block_;
};

}  // namespace hatch
