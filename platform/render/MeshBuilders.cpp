#include "platform/render/MeshBuilders.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/FlatMeshWriter.h"

namespace hatch {
namespace {

constexpr int kAround = 12;  // sides of every round shape
constexpr float kPi = std::numbers::pi_v<float>;

struct ProfilePoint {
  float radius, y;
};

// Turns a profile (top to bottom, in the XY half-plane) around the Y axis. Faces point away
// from the profile's `insideRadius` circle: 0 for solids around the axis, the tube for a torus.
std::unique_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, float insideRadius = 0) {
  auto mesh = std::make_unique<Mesh>();
  FlatMeshWriter writer(*mesh);
  auto at = [](const ProfilePoint& p, float angle) {
    return Vec3(p.radius * std::cos(angle), p.y, p.radius * std::sin(angle));
  };
  for (int j = 0; j < kAround; ++j) {
    const float a0 = 2 * kPi * j / kAround, a1 = 2 * kPi * (j + 1) / kAround;
    const float mid = (a0 + a1) / 2;
    const Vec3 inside(insideRadius * std::cos(mid), 0, insideRadius * std::sin(mid));
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
      const ProfilePoint &p = profile[i], &q = profile[i + 1];
      writer.Polygon({at(p, a0), at(p, a1), at(q, a1), at(q, a0)}, inside);
    }
  }
  return mesh;
}

// An arc of `steps` segments around the point (0, y), between two polar angles from the top.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float y, float from, float to,
            int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = from + (to - from) * i / steps;
    // sin(pi) is not quite 0 in floats; poles must close exactly.
    const float r = radius * std::sin(t);
    profile.push_back({std::abs(r) < 1e-6f ? 0.f : r, y + radius * std::cos(t)});
  }
}

std::unique_ptr<Mesh> Finish(std::unique_ptr<Mesh> mesh) {
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

std::unique_ptr<Mesh> BuildSphere() {
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.5f, 0, 0, kPi, 6);
  return Finish(Lathe(profile));
}

std::unique_ptr<Mesh> BuildCapsule() {
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.5f, 0.5f, 0, kPi / 2, 3);
  AddArc(profile, 0.5f, -0.5f, kPi / 2, kPi, 3);
  return Finish(Lathe(profile));
}

std::unique_ptr<Mesh> BuildCylinder() {
  return Finish(Lathe({{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}));
}

std::unique_ptr<Mesh> BuildCone() {
  return Finish(Lathe({{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}));
}

std::unique_ptr<Mesh> BuildTorus() {
  constexpr float kRing = 0.35f, kTube = 0.15f;
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= 8; ++i) {
    const float t = 2 * kPi * i / 8;
    profile.push_back({kRing + kTube * std::cos(t), kTube * std::sin(t)});
  }
  return Finish(Lathe(profile, kRing));
}

std::unique_ptr<Mesh> BuildBox() {
  auto mesh = std::make_unique<Mesh>();
  FlatMeshWriter writer(*mesh);
  auto corner = [](int i) {
    return Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  };
  // Each face: the corners sharing one coordinate, in order around it.
  constexpr std::array<std::array<int, 4>, 6> faces{
      {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
  for (const auto& f : faces)
    writer.Polygon({corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3])}, Vec3(0));
  return Finish(std::move(mesh));
}

std::unique_ptr<Mesh> BuildWedge() {
  auto mesh = std::make_unique<Mesh>();
  FlatMeshWriter writer(*mesh);
  const float h = 0.5f;
  const Vec3 inside(0, -0.25f, -0.25f);  // the origin lies on the slope itself
  const Vec3 backTopL(-h, h, -h), backTopR(h, h, -h), backLowL(-h, -h, -h), backLowR(h, -h, -h);
  const Vec3 frontL(-h, -h, h), frontR(h, -h, h);
  writer.Polygon({backLowL, backLowR, frontR, frontL}, inside);      // floor
  writer.Polygon({backLowL, backLowR, backTopR, backTopL}, inside);  // back
  writer.Polygon({backTopL, backTopR, frontR, frontL}, inside);      // slope
  writer.Triangle(backLowL, backTopL, frontL, inside);
  writer.Triangle(backLowR, backTopR, frontR, inside);
  return Finish(std::move(mesh));
}

std::unique_ptr<Mesh> BuildPlane() {
  auto mesh = std::make_unique<Mesh>();
  FlatMeshWriter writer(*mesh);
  writer.Polygon({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}},
                 Vec3(0, -1, 0));
  return Finish(std::move(mesh));
}

std::span<const std::pair<const char*, MeshBuild>> PrimitiveMeshes() {
  static constexpr std::array<std::pair<const char*, MeshBuild>, 8> kAll{
      {{"sphere", BuildSphere},
       {"box", BuildBox},
       {"capsule", BuildCapsule},
       {"cylinder", BuildCylinder},
       {"cone", BuildCone},
       {"wedge", BuildWedge},
       {"plane", BuildPlane},
       {"torus", BuildTorus}}};
  return kAll;
}

}  // namespace hatch
