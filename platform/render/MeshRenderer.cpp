#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshLibrary.h"
#include "platform/scene/Scene.h"

namespace hatch {

HATCH_REGISTER(MeshRenderer, [](auto& f) {
  f("mesh", &MeshRenderer::mesh, AssetName::Mesh);
  f("color", &MeshRenderer::color);
  f("castShadows", &MeshRenderer::castShadows);
  f("receiveShadows", &MeshRenderer::receiveShadows);
})

// The resolved mesh carries its own name, so checking it against `mesh` needs no copy of the
// name (a pooled renderer's first use allocates nothing); a name not in the library is looked
// up again on each call.
const Mesh* MeshRenderer::sharedMesh() const {
  if (!resolved_ || resolved_->name != mesh) resolved_ = MeshLibrary::Get(mesh);
  return resolved_;
}

void MeshRenderer::SetSharedMesh(const Mesh* m) {
  resolved_ = m;
  mesh = m ? m->name : std::string();
}

Bounds MeshRenderer::bounds() const {
  Bounds world;
  const Mesh* m = sharedMesh();
  if (!m) {
    world.center = transform().position();
    return world;
  }
  const Mat4& toWorld = transform().localToWorldMatrix();
  const Vec3 lo = m->bounds.min(), hi = m->bounds.max();
  world.center = Vec3(toWorld * Vec4(m->bounds.center, 1.f));
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    world.Encapsulate(Vec3(toWorld * Vec4(corner, 1.f)));
  }
  return world;
}

}  // namespace hatch
