/*
 * Checks mesh geometry by measuring it: the built-in primitives, models baked from parts, and
 * models read from JSON. The helpers work on a triangle list and test winding, closedness and flat
 * normals, so the same checks serve a single primitive and a baked model. The mesh library is
 * shared by all these tests, which is why added meshes have names starting "test/" or
 * "models/test_", away from the primitives the other tests rely on.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "platform/assets/ModelReader.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Model.h"

namespace hatch {
namespace {

using ::testing::HasSubstr;
constexpr float kPi = std::numbers::pi_v<float>;

// The volume a closed, outward-wound surface encloses (negative when wound inward).
float SignedVolume(const Mesh& m) {
  float volume = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 &a = m.vertices[m.indices[i]].position, &b = m.vertices[m.indices[i + 1]].position,
               &c = m.vertices[m.indices[i + 2]].position;
    // Each triangle and the origin span a tetrahedron whose signed volume is a sixth of this
    // triple product. Over a closed surface the parts outside the solid cancel, wherever the
    // origin lies.
    volume += glm::dot(a, glm::cross(b, c)) / 6;
  }
  return volume;
}

// Each directed edge must meet its reverse in another triangle: no holes, no flipped faces.
int OpenEdges(const Mesh& m) {
  using Key = std::tuple<long, long, long>;
  auto key = [](const Vec3& p) {
    // Flat shading gives faces their own vertices, so corners are matched by position and not by
    // index. Rounding to a ten-thousandth (0.5 becomes 5000) absorbs float noise.
    return Key(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  std::map<std::pair<Key, Key>, int> edges;
  for (std::size_t i = 0; i < m.indices.size(); i += 3)
    for (int e = 0; e < 3; ++e) {
      const Key from = key(m.vertices[m.indices[i + e]].position);
      const Key to = key(m.vertices[m.indices[i + (e + 1) % 3]].position);
      // The map holds edges still waiting for their reverse. A to B first looks for B to A, finds
      // none (0 becomes -1), drops that entry and counts itself as 1. When B to A comes, it takes
      // A to B from 1 to 0 and erases it. A closed mesh leaves the map empty.
      if (--edges[{to, from}] < 0) {
        edges.erase({to, from});
        ++edges[{from, to}];
      } else if (edges[{to, from}] == 0) {
        edges.erase({to, from});
      }
    }
  return static_cast<int>(edges.size());
}

// The ASSERT macros only leave this helper, so a caller carries on after a failure here.
void ExpectFlatAndConsistent(const Mesh& m) {
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    // Checked before the indices are used below, which would otherwise read past the vertices.
    for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size());
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                 &c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
    // Allows about 2.5 degrees between the winding's normal and the stored one. A triangle without
    // area fails as well, since its normal cannot be normalized.
    ASSERT_GT(glm::dot(face, a.normal), 0.999f) << "triangle " << i / 3;
    ASSERT_EQ(a.normal, b.normal);
    ASSERT_EQ(a.normal, c.normal);
  }
}

struct Primitive {
  const char* name;
  // Half sizes: 0.5 on each axis is a box of side 1, hence its volume of 1.
  Vec3 extents;
  float volume;  // of the smooth shape; the low-poly one is a little smaller
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

TEST_P(Primitives, AreClosedFlatShadedOutwardAndSized) {
  const Primitive& p = GetParam();
  const Mesh* mesh = MeshLibrary::Get(p.name);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name, p.name);
  EXPECT_EQ(MeshLibrary::Get(p.name), mesh);  // built once, shared
  ExpectFlatAndConsistent(*mesh);
  EXPECT_LE(mesh->triangleCount(), 300u);
  EXPECT_LT(glm::length(mesh->bounds.center), 1e-5f);
  EXPECT_LT(glm::length(mesh->bounds.extents - p.extents), 1e-5f);
  for (const Vertex& v : mesh->vertices) ASSERT_EQ(v.color, Color{});
  // Volume 0 marks the open plane and ends the test here, as its rim would count as open edges and
  // it encloses nothing.
  if (p.volume == 0) {  // the plane: one open face looking up
    for (const Vertex& v : mesh->vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    return;
  }
  EXPECT_EQ(OpenEdges(*mesh), 0);
  // Flat facets cut inside the round shape, so some volume may be lost, but not a quarter of it.
  // The margin in the upper bound is for rounding, which matters for the box and wedge, whose
  // volume is exact.
  EXPECT_GT(SignedVolume(*mesh), 0.75f * p.volume);
  EXPECT_LE(SignedVolume(*mesh), p.volume * 1.0001f);
}

// The volumes follow from the extents. The capsule is a cylinder of radius 0.5 and length 1 plus
// one sphere. The torus reaches 0.5 with a tube of radius 0.15, so its ring radius is 0.35 and its
// volume 2 * pi^2 * 0.35 * 0.15^2.
INSTANTIATE_TEST_SUITE_P(
    All, Primitives,
    ::testing::Values(Primitive{"sphere", Vec3(0.5f), 4 * kPi / 3 / 8},
                      Primitive{"box", Vec3(0.5f), 1},
                      Primitive{"capsule", Vec3(0.5f, 1, 0.5f), kPi / 4 + 4 * kPi / 3 / 8},
                      Primitive{"cylinder", Vec3(0.5f, 1, 0.5f), kPi / 2},
                      Primitive{"cone", Vec3(0.5f), kPi / 12}, Primitive{"wedge", Vec3(0.5f), 0.5f},
                      Primitive{"plane", Vec3(0.5f, 0, 0.5f), 0},
                      Primitive{"torus", Vec3(0.5f, 0.15f, 0.5f), 2 * kPi* kPi * 0.35f * 0.0225f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshLibrary, ReplacingAMeshKeepsItsAddressAndUnknownNamesGiveNull) {
  EXPECT_EQ(MeshLibrary::Get("no such mesh"), nullptr);
  auto first = BuildBox();
  first->name = "test/replaced";
  const Mesh* stored = MeshLibrary::Add(std::move(first));
  auto second = BuildCone();
  second->name = "test/replaced";
  // Counted before the move below, after which second is empty.
  const std::size_t coneTriangles = second->triangleCount();
  // Whoever holds the pointer from the first Add now sees the cone, because the contents change
  // and the address does not.
  EXPECT_EQ(MeshLibrary::Add(std::move(second)), stored);
  EXPECT_EQ(stored->triangleCount(), coneTriangles);
}

TEST(Model, BakesPartsWithTheirPlacesAndColoursIntoOneMesh) {
  const Color green{0, 1, 0, 1}, half{0.5f, 0.5f, 0.5f, 1};
  ModelPart body{"box", green, Vec3(0, 1, 0), kIdentity, Vec3(2, 1, 1), {}};
  // A child sits in its parent's space and takes its colour times the parent's.
  body.parts.push_back({"sphere", half, Vec3(0.5f, 0, 0), kIdentity, Vec3(0.5f), {}});
  // A mirrored part must still face outward.
  ModelPart mirrored{"wedge", {}, Vec3(0, -1, 0), kIdentity, Vec3(-1, 1, 1), {}};
  std::string missing;
  auto model = BakeModel("test/model", {body, mirrored}, &MeshLibrary::Get, missing);
  ASSERT_NE(model, nullptr);
  const Mesh& box = *MeshLibrary::Get("box");
  const Mesh& sphere = *MeshLibrary::Get("sphere");
  const Mesh& wedge = *MeshLibrary::Get("wedge");
  ASSERT_EQ(model->vertices.size(),
            box.vertices.size() + sphere.vertices.size() + wedge.vertices.size());
  ExpectFlatAndConsistent(*model);
  EXPECT_EQ(model->vertices.front().color, green);
  // A part's own vertices come before its children's, so this is the sphere's first vertex. Half
  // grey times green gives (0, 0.5, 0).
  EXPECT_EQ(model->vertices[box.vertices.size()].color, (Color{0, 0.5f, 0, 1}));
  // Box spans x ±1, y 0.5..1.5; the sphere, scaled to (1, 0.5, 0.5) at x = 1, reaches
  // x = 1.5; the wedge spans y -1.5..-0.5.
  EXPECT_LT(glm::length(model->bounds.min() - Vec3(-1, -1.5f, -0.5f)), 1e-5f);
  EXPECT_LT(glm::length(model->bounds.max() - Vec3(1.5f, 1.5f, 0.5f)), 1e-5f);
  // The box is 2 x 1 x 1, the sphere is scaled by 1 x 0.5 x 0.5 = 0.25, and the mirrored wedge
  // must add 0.5; left with its winding reversed it would subtract it. Parts are not merged, so
  // the sphere's overlap with the box counts twice.
  EXPECT_NEAR(SignedVolume(*model), 2 + SignedVolume(sphere) * 0.25f + 0.5f, 1e-4f);

  // An unknown mesh makes the whole bake fail, and its name comes back through the last argument.
  EXPECT_EQ(BakeModel("test/broken", {{"nothing", {}, {}, kIdentity, Vec3(1), {}}},
                      &MeshLibrary::Get, missing),
            nullptr);
  EXPECT_EQ(missing, "nothing");
}

TEST(ModelReader, AddsModelsThatUseEachOtherToTheLibrary) {
  MemoryTextAssets files;
  files.Set("models/test_eye.json", R"({"parts": [
      {"name": "white", "mesh": "sphere", "scale": 0.5},
      {"name": "pupil", "mesh": "sphere", "color": "#000000", "position": [0, 0, 0.2], "scale": 0.2}]})");
  files.Set("models/test_head.json", R"({"parts": [
      {"mesh": "sphere", "color": [1, 0.5, 0], "parts": [
        {"mesh": "models/test_eye", "position": [0.2, 0.1, 0.4], "rotation": [0, 10, 0]}]}]})");
  // The head is listed before the eye it uses, so the order of the list must not matter.
  const AssetErrors errors = LoadModels(files, {"models/test_head", "models/test_eye"});
  ASSERT_TRUE(errors.empty()) << errors[0].ToString();
  const Mesh* eye = MeshLibrary::Get("models/test_eye");
  const Mesh* head = MeshLibrary::Get("models/test_head");
  ASSERT_TRUE(eye && head);
  EXPECT_EQ(head->vertices.size(),
            MeshLibrary::Get("sphere")->vertices.size() + eye->vertices.size());
  // The head's sphere ends at 0.5, while the eye's white, of radius 0.25 around z = 0.4, reaches
  // about 0.65.
  EXPECT_GT(head->bounds.max().z, 0.5f);  // the eye stands out of the head
}

struct ModelErrorCase {
  const char* json;
  const char* error;
};

class ModelErrors : public ::testing::TestWithParam<ModelErrorCase> {};

TEST_P(ModelErrors, NameFilePartAndKey) {
  MemoryTextAssets files;
  files.Set("models/test_bad.json", GetParam().json);
  files.Set("models/test_loop.json", R"({"parts": [{"mesh": "models/test_bad"}]})");
  const AssetErrors errors = LoadModels(files, {"models/test_bad"});
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].ToString(), GetParam().error);
  // A model with an error must not enter the library, not even in part.
  EXPECT_EQ(MeshLibrary::Get("models/test_bad"), nullptr);
}

// The place in each message is the path of part names, such as a/b for a nested part. A part
// without a name goes by its mesh, as blob does, and an error in the file's top level has no part
// to name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ModelErrors,
    ::testing::Values(
        ModelErrorCase{R"({"parts": [{"mesh": "blob"}]})",
                       "models/test_bad.json: blob: mesh: unknown mesh \"blob\""},
        ModelErrorCase{R"({"parts": [{"name": "a", "mesh": "box", "colour": "#fff"}]})",
                       "models/test_bad.json: a: colour: unknown key (a part has name, mesh, "
                       "color, position, rotation, scale, parts)"},
        ModelErrorCase{R"({"parts": [{"name": "a", "mesh": "box", "parts": [{"name": "b"}]}]})",
                       "models/test_bad.json: a/b: mesh: every part needs a mesh"},
        ModelErrorCase{R"({"parts": [{"name": "a", "mesh": "box", "scale": [1, 0, 1]}]})",
                       "models/test_bad.json: a: scale: a part of zero size"},
        ModelErrorCase{R"({"parts": [{"name": "a", "mesh": "box", "position": [1, 2]}]})",
                       "models/test_bad.json: a: position: expected an array of 3 numbers, got 2 "
                       "values"},
        ModelErrorCase{R"({"part": []})", "models/test_bad.json: expected {\"parts\": [...]}"}));

TEST(ModelReader, ACycleBetweenModelsIsAnError) {
  MemoryTextAssets files;
  files.Set("models/test_a.json", R"({"parts": [{"mesh": "models/test_b"}]})");
  files.Set("models/test_b.json", R"({"parts": [{"mesh": "models/test_a"}]})");
  // Reading test_a leads to test_b, which asks for test_a while that is still being read: the
  // cycle is reported in test_b.json. Back in test_a, its mesh is then a model with errors.
  // Listing test_b as well must not report it again, so there are 2 errors.
  const AssetErrors errors = LoadModels(files, {"models/test_a", "models/test_b"});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].ToString(),
            "models/test_b.json: models/test_a: mesh: reference cycle between models through "
            "models/test_a");
  EXPECT_EQ(errors[1].ToString(),
            "models/test_a.json: models/test_b: mesh: model models/test_b has errors");
}

}  // namespace
}  // namespace hatch
