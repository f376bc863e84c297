/*
 * Splits a frame's shadow casters between one stream transformed on the CPU and a list left for
 * instancing. Build only fills lists and makes no GL calls; Draw uploads and draws what the last
 * Build left. The instanced list points into the vector given to Build, so that vector must stay
 * alive and unchanged until the list is drawn.
 */
#include "platform/desktop/ShadowCasters.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace hatch {

// Needs the GL context current if anything was drawn; until then the names are 0.
ShadowCasters::~ShadowCasters() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void ShadowCasters::Build(const std::vector<MeshBatch>& batches, std::size_t vertexBudget) {
  positions_.clear();
  indices_.clear();
  instanced_.clear();
  order_.clear();
  for (const MeshBatch& batch : batches)
    if (batch.material == MeshMaterial::Opaque && batch.casters > 0) order_.push_back(&batch);
  auto cost = [](const MeshBatch* b) { return b->mesh->vertices.size() * b->casters; };
  std::sort(order_.begin(), order_.end(),
            [&](const MeshBatch* a, const MeshBatch* b) { return cost(a) < cost(b); });
  std::size_t moved = 0;
  for (const MeshBatch* batch : order_) {
    // Costs ascend, so after the first batch that does not fit no later one does: with a budget of
    // 1000, costs 200 and 500 move and 600 stays instanced.
    if (moved + cost(batch) > vertexBudget) {
      instanced_.push_back(batch);
      continue;
    }
    moved += cost(batch);
    const Mesh& mesh = *batch->mesh;
    // Takes the first `casters` instances, so the batch must hold its casting instances in front.
    for (std::size_t i = 0; i < batch->casters; ++i) {
      const Mat4& model = batch->instances[i].model;
      // Mesh indices count from 0, so each copy's are shifted by the vertices already in the
      // stream.
      const auto base = static_cast<std::uint32_t>(positions_.size());
      for (const Vertex& v : mesh.vertices)
        positions_.push_back(Vec3(model * Vec4(v.position, 1.f)));
      for (const std::uint32_t index : mesh.indices) indices_.push_back(base + index);
    }
  }
}

int ShadowCasters::Draw(std::size_t& triangles) {
  if (indices_.empty()) return 0;
  if (!vertexArray_) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    // The vertex array records this binding, so it must be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  }
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Growing by half spares a reallocation for each small increase: 1000 vertices reserve 1500.
  if (positions_.size() > vertexCapacity_) {
    vertexCapacity_ = positions_.size() + positions_.size() / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(Vec3)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positions_.size() * sizeof(Vec3)),
                  positions_.data());
  if (indices_.size() > indexCapacity_) {
    indexCapacity_ = indices_.size() + indices_.size() / 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexCapacity_ * sizeof(std::uint32_t)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                  indices_.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  triangles += indices_.size() / 3;
  return 1;
}

}  // namespace hatch
