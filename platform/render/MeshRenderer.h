#pragma once
#include <string>

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace hatch {

// Draws a shared mesh with a flat colour. Data only: the desktop renderer draws it.
class MeshRenderer : public Component {
  HATCH_COMPONENT(MeshRenderer, Component)

 public:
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
  mutable const Mesh* resolved_ = nullptr;
  MaterialPropertyBlock block_;
};

}  // namespace hatch
