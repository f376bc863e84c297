/*
 * Bakes a tree of parts into one mesh, walking it depth first and carrying the combined transform
 * and colour down. Each part's vertices and indices are appended before those of its children. The
 * first name that `find` does not know ends the walk, and the partly filled mesh is dropped.
 */
#include "platform/render/Model.h"

#include <utility>

namespace hatch {
namespace {

Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool Append(Mesh& out, const std::vector<ModelPart>& parts, const Mat4& parentToModel,
            const Color& parentColor, const std::function<const Mesh*(std::string_view)>& find,
            std::string& missing) {
  for (const ModelPart& part : parts) {
    const Mesh* mesh = find(part.mesh);
    if (!mesh) {
      missing = part.mesh;
      return false;
    }
    // Applies right to left: scale, rotation, position, then the parent. A part at x 1 under a
    // parent at the origin scaled by 2 lands at x 2.
    const Mat4 toModel = parentToModel * glm::translate(Mat4(1.f), part.position) *
                         glm::mat4_cast(part.rotation) * glm::scale(Mat4(1.f), part.scale);
    const Color color = parentColor * part.color;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale; it
    // needs a nonzero scale on every axis.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toModel)));
    // A mirroring scale turns faces inside out; swapping two corners keeps them facing out.
    const bool mirrored = glm::determinant(glm::mat3(toModel)) < 0;
    // A mesh's indices count from its own first vertex: after 24 vertices already written, index 2
    // becomes 26.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const Vertex& v : mesh->vertices)
      out.vertices.push_back({Vec3(toModel * Vec4(v.position, 1.f)),
                              glm::normalize(normalMatrix * v.normal), color * v.color});
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
      out.indices.insert(out.indices.end(),
                         {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
    if (!Append(out, part.parts, toModel, color, find, missing)) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Mesh> BakeModel(std::string name, const std::vector<ModelPart>& parts,
                                const std::function<const Mesh*(std::string_view)>& find,
                                std::string& missing) {
  auto mesh = std::make_unique<Mesh>();
  mesh->name = std::move(name);
  if (!Append(*mesh, parts, Mat4(1.f), Color{}, find, missing)) return nullptr;
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace hatch
