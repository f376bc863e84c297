/*
 * Keeps GPU copies of meshes and per-batch instance data, and draws them with instancing. Upload
 * runs once the batches are collected and before any draw; it creates what a batch lacks and
 * refills its instance buffer. The draw methods then choose batches and an instance count and
 * leave the call to DrawBatch. The shader program and render state are the caller's, and every
 * method that touches GL, the destructor included, needs the context current.
 */
#include "platform/desktop/MeshDrawer.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace hatch {
namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// The pointers are recorded in the bound vertex array, so bind that as well as the vertex buffer
// before calling.
void PointAtMeshVertices() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
}

MeshDrawer::~MeshDrawer() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
  for (auto& [batch, gpu] : batches_) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.instanceBuffer);
  }
}

// Finds or makes the mesh's buffers and uploads again when either array's address differs from the
// last one sent. The buffer names stay the same across uploads, so vertex arrays already built on
// them remain valid. An upload leaves no vertex array bound.
const MeshDrawer::GpuMesh& MeshDrawer::MeshFor(const Mesh& mesh) {
  auto [it, added] = meshes_.try_emplace(&mesh);
  GpuMesh& gpu = it->second;
  if (added) {
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  if (gpu.vertices != mesh.vertices.data() || gpu.indices != mesh.indices.data()) {
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The element buffer binding is part of whichever vertex array is bound: none here.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    gpu.vertices = mesh.vertices.data();
    gpu.indices = mesh.indices.data();
  }
  return gpu;
}

// Makes a batch's vertex array and instance buffer on first sight; later calls only look them up.
// The instance buffer starts without storage, which Upload provides.
MeshDrawer::GpuBatch& MeshDrawer::BatchFor(const MeshBatch& batch) {
  auto [it, added] = batches_.try_emplace({batch.mesh, batch.material});
  GpuBatch& gpu = it->second;
  if (!added) return gpu;
  // Fetched before the new vertex array is bound, because an upload in MeshFor unbinds it.
  const GpuMesh& mesh = MeshFor(*batch.mesh);
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.instanceBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  PointAtMeshVertices();
  // The element buffer is stored in the vertex array itself. Attributes 0 to 2 remember the buffer
  // bound when they were set, so binding the instance buffer next does not disturb them.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
  // A matrix attribute takes one location per column: 3 to 6, at 0, 16, 32 and 48 bytes into the
  // model matrix. Divisor 1 advances them per instance rather than per vertex.
  for (int column = 0; column < 4; ++column) {
    const GLuint location = 3 + static_cast<GLuint>(column);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(offsetof(MeshInstance, model) + sizeof(Vec4) * column));
    glVertexAttribDivisor(location, 1);
  }
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        Offset(offsetof(MeshInstance, color)));
  glVertexAttribDivisor(7, 1);
  glEnableVertexAttribArray(8);
  // Two floats read together, glow and receiveShadows, which must stay next to each other in
  // MeshInstance.
  glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        Offset(offsetof(MeshInstance, glow)));
  glVertexAttribDivisor(8, 1);
  glBindVertexArray(0);
  return gpu;
}

void MeshDrawer::Upload(const std::vector<MeshBatch>& batches) {
  for (const MeshBatch& batch : batches) {
    // An empty batch keeps its old buffer contents; DrawBatch skips it, so they are not drawn.
    if (batch.instances.empty()) continue;
    GpuBatch& gpu = BatchFor(batch);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
    const std::size_t count = batch.instances.size();
    if (count > gpu.capacity) {
      // Half as much again is reserved: 100 instances make room for 150, so the buffer is not
      // reallocated until a frame needs more than that. The null data only allocates; the call
      // below fills it.
      gpu.capacity = count + count / 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.capacity * sizeof(MeshInstance)),
                   nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)),
                    batch.instances.data());
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

int MeshDrawer::Draw(const std::vector<MeshBatch>& batches, MeshMaterial material,
                     std::size_t& triangles) {
  int draws = 0;
  for (const MeshBatch& batch : batches)
    if (batch.material == material) draws += DrawBatch(batch, batch.instances.size(), triangles);
  glBindVertexArray(0);
  return draws;
}

int MeshDrawer::DrawAll(const std::vector<const MeshBatch*>& batches, std::size_t& triangles) {
  int draws = 0;
  for (const MeshBatch* batch : batches)
    draws += DrawBatch(*batch, batch->instances.size(), triangles);
  glBindVertexArray(0);
  return draws;
}

int MeshDrawer::DrawCasters(const std::vector<const MeshBatch*>& batches, std::size_t& triangles) {
  int draws = 0;
  for (const MeshBatch* batch : batches) draws += DrawBatch(*batch, batch->casters, triangles);
  glBindVertexArray(0);
  return draws;
}

// Draws the first `count` instances, which Upload must already have sent. Twelve triangles with
// ten instances add 120 to the total. Returns the draw calls made, 0 or 1.
int MeshDrawer::DrawBatch(const MeshBatch& batch, std::size_t count, std::size_t& triangles) {
  if (count == 0) return 0;
  const GpuBatch& gpu = BatchFor(batch);
  // Looked up before binding the vertex array, for the same reason as in BatchFor.
  const GpuMesh& mesh = MeshFor(*batch.mesh);
  glBindVertexArray(gpu.vertexArray);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  triangles += batch.mesh->triangleCount() * count;
  return 1;
}

}  // namespace hatch
