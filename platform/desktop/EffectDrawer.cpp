/*
 * Sends an EffectBatcher's vertices to GL and draws them run by run. Init makes the dot texture
 * and records the vertex layout, and needs a current GL context; Draw then uploads the triangles,
 * draws them, and does the same for the debug lines in the same buffer. The sprite and font
 * textures are set from outside but deleted here with the rest.
 */
#include "platform/desktop/EffectDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlTexture.h"

namespace hatch {
namespace {

constexpr int kDotSize = 64;

// A white disc with a soft rim; its centre is solid, which plain shapes sample.
std::vector<std::uint8_t> DotPixels() {
  // Starts fully white and opaque; only alpha is changed below, so the rim fades without
  // darkening.
  std::vector<std::uint8_t> rgba(kDotSize * kDotSize * 4, 255);
  for (int y = 0; y < kDotSize; ++y)
    for (int x = 0; x < kDotSize; ++x) {
      // Takes the pixel's centre to the range -1 to 1: columns 0 and 63 land at about -0.984 and
      // 0.984, so the disc is symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2.f - 1.f;
      const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2.f - 1.f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid out to a radius of 0.75, then falling to zero at 1; a radius of 0.9 gives 0.4.
      const float a = std::clamp((1.f - r) / 0.25f, 0.f, 1.f);
      rgba[static_cast<std::size_t>((y * kDotSize + x) * 4 + 3)] =
          static_cast<std::uint8_t>(a * 255.f + 0.5f);
    }
  return rgba;
}

// With a buffer bound, GL reads the attribute pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// The GL context must still be current here. A texture handed to this object belongs to it and
// must not be deleted elsewhere.
EffectDrawer::~EffectDrawer() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  for (unsigned texture : {dotTexture_, spriteTexture, fontTexture})
    if (texture) glDeleteTextures(1, &texture);
}

void EffectDrawer::Init() {
  const auto pixels = DotPixels();
  dotTexture_ = CreateTexture2D(GL_RGBA8, GL_RGBA, kDotSize, kDotSize, pixels.data());
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  // Bound before the attribute calls, because each of them stores the current buffer in the vertex
  // array.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        Offset(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        Offset(offsetof(EffectVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        Offset(offsetof(EffectVertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// May return zero for an atlas that has not been set; Draw checks for that.
unsigned EffectDrawer::Texture(EffectTexture texture) const {
  switch (texture) {
    case EffectTexture::Sprites:
      return spriteTexture;
    case EffectTexture::Font:
      return fontTexture;
    case EffectTexture::Dot:
      break;
  }
  return dotTexture_;
}

void EffectDrawer::Upload(const std::vector<EffectVertex>& vertices) {
  // Grows by half as much again: 1000 vertices reserve room for 1500, so small increases do not
  // reallocate. Capacity counts vertices, not bytes, and the buffer must already be bound.
  if (vertices.size() > capacity_) {
    capacity_ = vertices.size() + vertices.size() / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(EffectVertex)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data());
}

int EffectDrawer::Draw(const EffectBatcher& batch, const GlProgram& program,
                       std::size_t& triangles) {
  int draws = 0;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glActiveTexture(GL_TEXTURE0);
  program.Set("uTexture", 0);
  if (!batch.vertices().empty()) {
    Upload(batch.vertices());
    for (const EffectRun& run : batch.runs()) {
      const unsigned texture = Texture(run.texture);
      // A run whose atlas is not there is left out of the picture and of the counts.
      if (!texture) continue;
      glBindTexture(GL_TEXTURE_2D, texture);
      program.Set("uAlphaTexture", run.texture == EffectTexture::Font ? 1 : 0);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
      ++draws;
      // Added to the caller's total, which is not reset here. Debug lines count as a draw but add
      // no triangles.
      triangles += static_cast<std::size_t>(run.count / 3);
    }
  }
  // Lines reuse the buffer and draw with the solid centre of the dot.
  if (!batch.lineVertices().empty()) {
    // Overwrites the triangles just drawn; GL runs commands in order, so those draws still use the
    // earlier contents.
    Upload(batch.lineVertices());
    glBindTexture(GL_TEXTURE_2D, dotTexture_);
    program.Set("uAlphaTexture", 0);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(batch.lineVertices().size()));
    ++draws;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return draws;
}

}  // namespace hatch
