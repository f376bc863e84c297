#pragma once
// Draws the effect batcher's triangles and lines, alpha blended, one draw per run.
#include "platform/desktop/EffectBatcher.h"

namespace hatch {

class GlProgram;

class EffectDrawer {
 public:
  EffectDrawer() = default;
  ~EffectDrawer();
  EffectDrawer(const EffectDrawer&) = delete;
  EffectDrawer& operator=(const EffectDrawer&) = delete;

  void Init();
  // With `program` (effect.vert/frag) in use and its view-projection set. Returns the draw
  // calls made; adds triangles.
  int Draw(const EffectBatcher& batch, const GlProgram& program, std::size_t& triangles);

  // GL textures of the atlases, owned from when they are set; 0 draws nothing with them.
  // The font keeps coverage in red.
  unsigned spriteTexture = 0;
  unsigned fontTexture = 0;

 private:
  unsigned Texture(EffectTexture texture) const;
  void Upload(const std::vector<EffectVertex>& vertices);

  unsigned vertexArray_ = 0, buffer_ = 0, dotTexture_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace hatch
