#pragma once
// Draws the 3D scene as the main camera sees it: the light's shadow map, opaque then
// transparent mesh batches, then trails, particles, sprites, labels and debug lines.
// Counts the draw calls and triangles of each frame.
#include <cstddef>
#include <vector>

#include "platform/desktop/EffectBatcher.h"
#include "platform/desktop/EffectDrawer.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/MeshBatcher.h"
#include "platform/desktop/MeshDrawer.h"
#include "platform/desktop/ShadowMap.h"
#include "platform/desktop/SmallBatches.h"

namespace hatch {

class Camera;
class Scene;
class RenderRegistry;
struct DebugLine;

struct RenderStats {
  int drawCalls = 0;
  std::size_t triangles = 0;
  double ownSeconds = 0;  // in our batching (meshes, effects), the rest being GL calls
};

class SceneRenderer {
 public:
  // Compiles the shaders and makes the shadow map; false (logged) on failure.
  bool Init(ShaderDialect dialect);
  // Into the bound framebuffer, as `camera` sees it (the main camera when null); `lines` may
  // be null.
  RenderStats Render(Scene& scene, const RenderRegistry& registry, int width, int height,
                     const std::vector<DebugLine>* lines, const Camera* camera = nullptr);

  EffectBatcher& effects() { return effects_; }
  EffectDrawer& effectDrawer() { return effectDrawer_; }
  const MeshBatcher& meshes() const { return meshes_; }

 private:
  // Sprites and labels draw from the UI's atlases.
  void UseAtlases();
  void DrawShadows(const Mat4& lightViewProjection, RenderStats& stats, int width, int height);

  GlProgram meshProgram_, shadowProgram_, effectProgram_;
  MeshBatcher meshes_;
  MeshDrawer meshDrawer_;
  SmallBatches small_;
  ShadowMap shadowMap_;
  bool shadowsAvailable_ = false;
  EffectBatcher effects_;
  EffectDrawer effectDrawer_;
};

}  // namespace hatch
