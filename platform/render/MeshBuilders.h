#pragma once
// The procedural primitives: low-poly, flat-shaded, white (a renderer's colour tints them),
// centred on the origin. Every triangle (a, b, c) faces outward along cross(b - a, c - a).
//   sphere   diameter 1              box      1 x 1 x 1
//   capsule  diameter 1, height 2    cylinder diameter 1, height 2
//   cone     base diameter 1, height 1, apex up
//   wedge    1 x 1 x 1 ramp: full height at the back (-Z), down to the floor at the front
//   plane    1 x 1 in XZ, facing +Y  torus    outer diameter 1, tube diameter 0.3, in XZ
#include <memory>
#include <span>
#include <utility>

#include "platform/render/Mesh.h"

namespace hatch {

std::unique_ptr<Mesh> BuildSphere();
std::unique_ptr<Mesh> BuildBox();
std::unique_ptr<Mesh> BuildCapsule();
std::unique_ptr<Mesh> BuildCylinder();
std::unique_ptr<Mesh> BuildCone();
std::unique_ptr<Mesh> BuildWedge();
std::unique_ptr<Mesh> BuildPlane();
std::unique_ptr<Mesh> BuildTorus();

using MeshBuild = std::unique_ptr<Mesh> (*)();
// The primitives by their library names: "sphere", "box", … "torus".
std::span<const std::pair<const char*, MeshBuild>> PrimitiveMeshes();

}  // namespace hatch
