/*
 * Fills the current scene with a fixed mix of meshes, trails, text, particles and UI for the
 * render benches to draw. BuildStandardWorld makes the camera and sun, then the ground, items,
 * creatures and effects, and last the canvases. Part builds each mesh object and Element each UI
 * child, both placed relative to the parent they are given. It runs no frames: the benches make a
 * Runtime first, build, then step 30 frames before they measure.
 */
#include "bench/render/StandardWorld.h"

#include <string>

#include "platform/device/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace hatch::bench {
namespace {

// The mesh name serves as both the object's name and the renderer's mesh key. Position and scale
// are local, so a creature's parts are laid out round the creature and not round the world's
// origin.
void Part(Transform* parent, const char* mesh, Vec3 at, Vec3 scale, Color color) {
  GameObject& object = *GameObject::Create(mesh, parent);
  object.transform().SetLocalPosition(at);
  object.transform().SetLocalScale(scale);
  auto& r = *object.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.color = color;
}

// The anchor is a fraction of the parent's rectangle, so {0.5, 1} is the middle of its top edge.
// The object is returned for the caller to add what it shows.
GameObject& Element(Transform& parent, Vec2 anchor, Vec2 size) {
  GameObject& object = *GameObject::Create("Element", &parent);
  auto& rect = *object.AddComponent<RectTransform>();
  rect.SetAnchors(anchor);
  rect.sizeDelta = size;
  return object;
}

// A HUD-like canvas: a bar of icons and numbers, two buttons.
void Canvas3(int order) {
  GameObject& canvas = *GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>()->sortingOrder = order;
  // Orders 0, 1 and 2 put the bar's anchor at heights 1.0, 0.9 and 0.8, so each canvas has its own
  // row. The buttons below do not use the order, so those of the three canvases share the same
  // anchors.
  GameObject& bar = Element(canvas.transform(), {0.5f, 1.f - 0.1f * order}, {1000.f, 160.f});
  bar.AddComponent<Image>()->color = {0.f, 0.f, 0.f, 0.5f};
  for (int i = 0; i < 2; ++i) {
    GameObject& label = Element(bar.transform(), {0.25f + 0.5f * i, 0.5f}, {400.f, 100.f});
    label.AddComponent<Label>()->text = i ? "<sprite=1> 25" : "<sprite=0> 1200";
    GameObject& button = Element(canvas.transform(), {0.3f + 0.4f * i, 0.2f}, {300.f, 120.f});
    // The atlas needs this sprite: BM_RenderStandardWorld skips itself when the first frame logs
    // anything above Info, such as a fallback for a missing one.
    button.AddComponent<Image>()->sprite = "roundedBox";
    button.AddComponent<Button>();
  }
}

}  // namespace

void BuildStandardWorld() {
  // The fixed seed repeats the same draws for each build of the world, so runs are comparable. A
  // draw added or removed shifts every later one, and with it the measured load.
  Random random(3);
  GameObject& cam = *GameObject::Create("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0.f, 17.f, -17.f});
  cam.transform().SetEulerAngles({42.f, 0.f, 0.f});
  // BM_BatchStandardWorld dereferences Camera::main(), so the world has to hold a camera.
  cam.AddComponent<Camera>()->fieldOfView = 45.f;
  GameObject& sun = *GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50.f, -30.f, 0.f});
  sun.AddComponent<Light>();

  GameObject& world = *GameObject::Create("World");
  // Centres run from -16 to 16 in steps of 8, the same as the tile's scale. The items below stay
  // within 19 of the origin.
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 2; ++z)
      Part(&world.transform(), "box", {x * 8.f, -0.25f, z * 8.f}, {8.f, 0.5f, 8.f},
           {0.4f, 0.7f, 0.3f, 1.f});
  const char* itemMeshes[] = {"cylinder", "cone", "sphere", "wedge"};
  for (int i = 0; i < 200; ++i) {
    const Vec3 at(random.Range(-19.f, 19.f), 0.5f, random.Range(-19.f, 19.f));
    Part(&world.transform(), itemMeshes[i % 4], at, Vec3(random.Range(0.5f, 1.5f)),
         {random.Value(), random.Value(), random.Value(), 1.f});
  }
  const char* partMeshes[] = {"sphere", "capsule", "cone", "cylinder"};
  // 12 creatures of 30 parts add 360 mesh renderers to the 25 tiles and 200 items, 585 in all.
  for (int c = 0; c < 12; ++c) {
    GameObject& creature = *GameObject::Create("Creature");
    creature.transform().SetPosition({random.Range(-15.f, 15.f), 0.f, random.Range(-15.f, 15.f)});
    for (int p = 0; p < 30; ++p)
      Part(&creature.transform(), partMeshes[p % 4],
           {random.Range(-1.f, 1.f), random.Range(0.f, 2.f), random.Range(-1.5f, 1.5f)},
           Vec3(random.Range(0.2f, 0.8f)), {1.f, 0.5f, 0.2f, 1.f});
    creature.AddComponent<TrailRenderer>();
    GameObject& badge = *GameObject::Create("Level", &creature.transform());
    badge.transform().SetLocalPosition({0.f, 3.f, 0.f});
    badge.AddComponent<SpriteRenderer>()->faceCamera = true;
    badge.AddComponent<WorldText>()->text = std::to_string(c + 1);
  }
  for (int i = 0; i < 3; ++i) {
    auto& fx = *GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    fx.emissionRate = 40.f;
  }
  for (int order = 0; order < 3; ++order) Canvas3(order);
}

}  // namespace hatch::bench
