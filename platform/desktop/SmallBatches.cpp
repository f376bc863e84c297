/*
 * Merges cheap opaque batches into two world-space streams, one for shadows and one for colour,
 * and lists the others for instanced drawing. Build chooses the batches separately for each pass,
 * so one batch may be streamed in one and instanced in the other. The draw methods then upload and
 * draw their stream, creating its GL objects at the first non-empty draw. The lists of big batches
 * point into the vector given to Build, which must outlive their use unchanged.
 */
#include "platform/desktop/SmallBatches.h"

#include "platform/desktop/MeshDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace hatch {
namespace {

// Grows the buffer by half again when the list outgrew it, then copies the list in.
template <class T>
void Fill(GLenum target, unsigned buffer, std::size_t& capacity, const std::vector<T>& list) {
  // Capacity counts elements, not bytes. An element buffer's binding belongs to the bound vertex
  // array, so the stream's own must be bound when its indices are filled.
  glBindBuffer(target, buffer);
  if (list.size() > capacity) {
    capacity = list.size() + list.size() / 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity * sizeof(T)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(list.size() * sizeof(T)), list.data());
}

// One instance of `mesh` moved to world space: positions by the model, normals by its inverse
// transpose (right under non-uniform scale), colours tinted.
void AddInstance(const Mesh& mesh, const MeshInstance& instance, bool withColour,
                 std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
  // The mesh's indices count from 0; adding the stream's present size makes them point at this
  // copy's vertices.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const Mat4& model = instance.model;
  // A model stretched by 2 along x halves a normal's x, which keeps it perpendicular to the
  // surface. The result is not normalised, and the model must be invertible. The shadow pass skips
  // the inverse, as it leaves normals and colours untouched.
  const glm::mat3 normals =
      withColour ? glm::transpose(glm::inverse(glm::mat3(model))) : glm::mat3(1.f);
  for (const Vertex& v : mesh.vertices) {
    Vertex moved = v;
    moved.position = Vec3(model * Vec4(v.position, 1.f));
    if (withColour) {
      moved.normal = normals * v.normal;
      const Color& tint = instance.color;
      moved.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b,
                     v.color.a * tint.a};
    }
    vertices.push_back(moved);
  }
  for (const std::uint32_t index : mesh.indices) indices.push_back(base + index);
}

}  // namespace

// Needs the GL context current once a stream has been drawn.
SmallBatches::~SmallBatches() {
  for (Stream* stream : {&shadow_, &colour_}) {
    if (stream->vertexArray) glDeleteVertexArrays(1, &stream->vertexArray);
    if (stream->vertexBuffer) glDeleteBuffers(1, &stream->vertexBuffer);
    if (stream->indexBuffer) glDeleteBuffers(1, &stream->indexBuffer);
  }
}

template <class Count, class Add>
void SmallBatches::Split(std::vector<const MeshBatch*>& order, Count count, std::size_t budget,
                         std::vector<const MeshBatch*>& big, Add add) {
  // A mesh of 24 vertices with 10 counted instances costs 240, since every copy is transformed.
  auto cost = [&](const MeshBatch* b) { return b->mesh->vertices.size() * count(*b); };
  std::sort(order.begin(), order.end(),
            [&](const MeshBatch* a, const MeshBatch* b) { return cost(a) < cost(b); });
  std::size_t moved = 0;
  for (const MeshBatch* batch : order) {
    // The order is ascending, so the first batch over the budget sends all later ones to `big`
    // too: with 1000 to spend, costs 300 and 600 are added and 700 is not.
    if (moved + cost(batch) > budget) {
      big.push_back(batch);
      continue;
    }
    moved += cost(batch);
    add(*batch);
  }
}

void SmallBatches::Build(const std::vector<MeshBatch>& batches, SmallBatchBudget budget) {
  for (Stream* stream : {&shadow_, &colour_}) {
    stream->vertices.clear();
    stream->indices.clear();
  }
  bigCasters_.clear();
  bigOpaque_.clear();

  order_.clear();
  for (const MeshBatch& batch : batches)
    if (batch.material == MeshMaterial::Opaque && batch.casters > 0) order_.push_back(&batch);
  // Only the first `casters` instances go into the stream, so a batch must keep its casting
  // instances in front.
  Split(
      order_, [](const MeshBatch& b) { return b.casters; }, budget.shadow, bigCasters_,
      [this](const MeshBatch& batch) {
        for (std::size_t i = 0; i < batch.casters; ++i)
          AddInstance(*batch.mesh, batch.instances[i], false, shadow_.vertices, shadow_.indices);
      });

  // The scratch list is reused; the shadow choice has already been carried out and does not depend
  // on it any more.
  order_.clear();
  for (const MeshBatch& batch : batches) {
    if (batch.material != MeshMaterial::Opaque || batch.instances.empty()) continue;
    // A flash or a shadow-free instance needs the shader's per-instance values.
    const bool plain = std::ranges::all_of(batch.instances, [](const MeshInstance& i) {
      return i.glow == 0.f && i.receiveShadows == 1.f;
    });
    // One unusual instance keeps the whole batch instanced, because the merged draw has a single
    // set of per-instance values.
    if (plain)
      order_.push_back(&batch);
    else
      bigOpaque_.push_back(&batch);
  }
  // bigOpaque_ already holds the batches that are not plain, and Split appends those over budget.
  Split(
      order_, [](const MeshBatch& b) { return b.instances.size(); }, budget.colour, bigOpaque_,
      [this](const MeshBatch& batch) {
        for (const MeshInstance& instance : batch.instances)
          AddInstance(*batch.mesh, instance, true, colour_.vertices, colour_.indices);
      });
}

int SmallBatches::DrawShadows(std::size_t& triangles) {
  return Draw(shadow_, triangles);
}

int SmallBatches::DrawColour(std::size_t& triangles) {
  return Draw(colour_, triangles);
}

int SmallBatches::Draw(Stream& stream, std::size_t& triangles) {
  if (stream.indices.empty()) return 0;
  if (!stream.vertexArray) {
    glGenVertexArrays(1, &stream.vertexArray);
    glGenBuffers(1, &stream.vertexBuffer);
    glGenBuffers(1, &stream.indexBuffer);
    glBindVertexArray(stream.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
    PointAtMeshVertices();
    // The vertex array remembers the element buffer, so this binding is made once, while the array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indexBuffer);
  }
  glBindVertexArray(stream.vertexArray);
  // The per-instance attributes are off in this vertex array: the shader reads these values.
  glVertexAttrib4f(3, 1.f, 0.f, 0.f, 0.f);
  // Attributes 3 to 6 are the columns of an identity matrix, since the vertices are already in
  // world space, and 7 is a white tint. Current attribute values belong to the context, not to the
  // vertex array, so they are set before each draw.
  glVertexAttrib4f(4, 0.f, 1.f, 0.f, 0.f);
  glVertexAttrib4f(5, 0.f, 0.f, 1.f, 0.f);
  glVertexAttrib4f(6, 0.f, 0.f, 0.f, 1.f);
  glVertexAttrib4f(7, 1.f, 1.f, 1.f, 1.f);
  glVertexAttrib4f(8, 0.f, 1.f, 0.f, 0.f);  // no glow, takes shadows
  Fill(GL_ARRAY_BUFFER, stream.vertexBuffer, stream.vertexCapacity, stream.vertices);
  Fill(GL_ELEMENT_ARRAY_BUFFER, stream.indexBuffer, stream.indexCapacity, stream.indices);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stream.indices.size()), GL_UNSIGNED_INT,
                 nullptr);
  // The vertex array is released first, so later element buffer bindings cannot change the
  // stream's.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  triangles += stream.indices.size() / 3;
  return 1;
}

}  // namespace hatch
