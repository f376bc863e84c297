#include "app/DesktopDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/device/Random.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace hatch {
namespace {

// Drags the camera over the ground: the ground point under the pointer stays under it.
class DragCamera : public Behaviour {
  HATCH_COMPONENT(DragCamera, Behaviour)

 public:
  void Update() override {
    InputState& input = FrameLoop::Current().Get<InputState>();
    const bool down = input.touchCount() > 0 || input.GetMouseButton(0);
    const Vec2 pointer =
        input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
    EventSystem* events = EventSystem::current();
    if (!down || (events && events->currentSelectedGameObject())) {
      dragging_ = false;
      return;
    }
    const Camera* camera = GetComponent<Camera>();
    Vec3 ground;
    if (!camera || !Ground(*camera, pointer, ground)) return;
    if (dragging_) {
      Vec3 p = transform().position() + (grab_ - ground);
      transform().SetPosition(p);
    } else {
      grab_ = ground;
      dragging_ = true;
    }
  }

 private:
  static bool Ground(const Camera& camera, Vec2 screen, Vec3& point) {
    const Ray ray = camera.ScreenPointToRay(screen);
    if (ray.direction.y > -1e-3f) return false;
    point = ray.GetPoint(-ray.origin.y / ray.direction.y);
    return true;
  }
  bool dragging_ = false;
  Vec3 grab_{0.f};
};

// Walks in a circle, bobbing, and now and then throws sparks.
class Wanderer : public Behaviour {
  HATCH_COMPONENT(Wanderer, Behaviour)

 public:
  Vec3 center{0.f};
  float radius = 4.f;
  float speed = 0.5f;  // radians per second
  float phase = 0.f;
  ParticleSystem* sparks = nullptr;

  void Start() override {
    InvokeRepeating("Sparks", 1.f + phase, 2.5f, [this] {
      if (!sparks) return;
      sparks->transform().SetPosition(transform().position() + Vec3(0.f, 1.f, 0.f));
      sparks->Emit(25);
    });
  }
  void Update() override {
    const float a = phase + Time::time() * speed;
    const Vec3 p = center + Vec3(std::cos(a) * radius, 0.1f * std::abs(std::sin(a * 6.f)),
                                 std::sin(a) * radius);
    transform().SetPosition(p);
    transform().SetEulerAngles({0.f, -glm::degrees(a), 0.f});
  }
};

GameObject& Part(const char* name, Transform* parent, const char* mesh, Color color, Vec3 position,
                 Vec3 scale) {
  GameObject& object = *GameObject::Create(name, parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalScale(scale);
  auto& renderer = *object.AddComponent<MeshRenderer>();
  renderer.mesh = mesh;
  renderer.color = color;
  return object;
}

void BuildGround(Random& random) {
  GameObject& world = *GameObject::Create("World");
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 2; ++z) {
      const float shade = ((x + z) & 1) ? 0.9f : 1.f;
      Part("Tile", &world.transform(), "box", {0.45f * shade, 0.72f * shade, 0.33f * shade, 1.f},
           {x * 8.f, -0.25f, z * 8.f}, {8.f, 0.5f, 8.f});
    }
  for (int i = 0; i < 36; ++i) {
    const Vec3 at(random.Range(-19.f, 19.f), 0.f, random.Range(-19.f, 19.f));
    if (glm::length(at) < 5.f) continue;
    GameObject& tree = *GameObject::Create("Tree", &world.transform());
    tree.transform().SetPosition(at);
    const float h = random.Range(0.8f, 1.4f);
    Part("Trunk", &tree.transform(), "cylinder", {0.45f, 0.3f, 0.2f, 1.f}, {0.f, 0.6f * h, 0.f},
         {0.35f, 1.2f * h, 0.35f});
    Part("Crown", &tree.transform(), "cone", {0.2f, 0.5f + random.Range(0.f, 0.15f), 0.25f, 1.f},
         {0.f, 1.2f * h + 1.f, 0.f}, {1.8f * h, 2.4f * h, 1.8f * h});
  }
  for (int i = 0; i < 16; ++i) {
    const Vec3 at(random.Range(-19.f, 19.f), 0.2f, random.Range(-19.f, 19.f));
    Part("Rock", &world.transform(), "sphere", {0.6f, 0.6f, 0.62f, 1.f}, at,
         Vec3(random.Range(0.6f, 1.4f), 0.6f, random.Range(0.6f, 1.2f)));
  }
  for (int i = 0; i < 24; ++i) {
    const Vec3 at(random.Range(-12.f, 12.f), 0.25f, random.Range(-12.f, 12.f));
    MeshRenderer* berry =
        Part("Berry", &world.transform(), "sphere", {0.9f, 0.15f, 0.3f, 1.f}, at, Vec3(0.5f))
            .GetComponent<MeshRenderer>();
    MaterialPropertyBlock glow;
    glow.SetFloat("_Glow", 0.15f);
    berry->SetPropertyBlock(glow);
  }
}

void BuildCreature(const char* name, Color color, Vec3 center, float radius, float phase, int level,
                   ParticleSystem* sparks) {
  GameObject& root = *GameObject::Create(name);
  auto& walk = *root.AddComponent<Wanderer>();
  walk.center = center;
  walk.radius = radius;
  walk.phase = phase;
  walk.sparks = sparks;
  Transform* t = &root.transform();
  Part("Body", t, "sphere", color, {0.f, 0.9f, 0.f}, {1.4f, 1.1f, 1.8f});
  Part("Head", t, "sphere", color, {0.f, 1.5f, 1.f}, {1.f, 0.9f, 1.f});
  for (float side : {-1.f, 1.f}) {
    Part("Eye", t, "sphere", {1.f, 1.f, 1.f, 1.f}, {0.25f * side, 1.7f, 1.45f}, Vec3(0.28f));
    Part("Pupil", t, "sphere", {0.05f, 0.05f, 0.08f, 1.f}, {0.27f * side, 1.72f, 1.57f},
         Vec3(0.14f));
    for (float z : {-0.5f, 0.5f})
      Part("Leg", t, "capsule", {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1.f},
           {0.55f * side, 0.35f, z}, {0.3f, 0.35f, 0.3f});
  }
  Part("Tail", t, "cone", color, {0.f, 0.9f, -1.1f}, {0.4f, 0.8f, 0.4f})
      .transform()
      .SetLocalEulerAngles({-100.f, 0.f, 0.f});
  auto& trail = *root.AddComponent<TrailRenderer>();
  trail.time = 0.8f;
  trail.startWidth = 0.6f;
  trail.startColor = {1.f, 1.f, 1.f, 0.5f};
  trail.endColor = {1.f, 1.f, 1.f, 0.f};

  GameObject& badge = *GameObject::Create("Level", t);
  badge.transform().SetLocalPosition({0.f, 3.f, 0.f});
  auto& back = *badge.AddComponent<SpriteRenderer>();
  back.size = {1.6f, 0.7f};
  back.color = {0.15f, 0.15f, 0.2f, 0.8f};
  back.faceCamera = true;
  auto& label = *badge.AddComponent<WorldText>();
  label.text = std::to_string(level);
  label.size = 0.6f;
}

ParticleSystem& BuildSparks() {
  GameObject& object = *GameObject::Create("Sparks");
  auto& sparks = *object.AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.startColor = {1.f, 0.85f, 0.3f, 1.f};
  sparks.startSize = 0.35f;
  sparks.startSpeed = 4.f;
  sparks.startLifetime = 0.9f;
  sparks.gravity = 0.6f;
  return sparks;
}

void BuildFountain() {
  GameObject& object = *GameObject::Create("Fountain");
  object.transform().SetPosition({0.f, 1.f, 4.f});
  auto& fountain = *object.AddComponent<ParticleSystem>();
  fountain.startColor = {0.4f, 0.8f, 1.f, 0.9f};
  fountain.startSize = 0.3f;
  fountain.startSpeed = 3.f;
  fountain.emissionRate = 60.f;
  fountain.gravity = 0.4f;
  fountain.radius = 0.3f;
  Part("Basin", nullptr, "cylinder", {0.7f, 0.7f, 0.75f, 1.f}, {0.f, 0.25f, 4.f},
       {2.5f, 0.5f, 2.5f});
}

GameObject& UiElement(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& object = *GameObject::Create(name, &parent);
  auto& rect = *object.AddComponent<RectTransform>();
  rect.SetAnchors(anchor);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

void BuildPanel(Light& light) {
  GameObject& canvasObject = *GameObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<GraphicRaycaster>();
  GameObject& panel =
      UiElement("Panel", canvasObject.transform(), {0.5f, 0.f}, {0.f, 220.f}, {960.f, 300.f});
  panel.AddComponent<Image>()->color = {0.1f, 0.12f, 0.18f, 0.85f};
  GameObject& title =
      UiElement("Title", panel.transform(), {0.5f, 1.f}, {0.f, -60.f}, {900.f, 80.f});
  auto& titleLabel = *title.AddComponent<Label>();
  titleLabel.text = "Hatchling <sprite=0> 120";
  titleLabel.fontSize = 56.f;

  GameObject& buttonObject =
      UiElement("Shadows", panel.transform(), {0.5f, 0.f}, {0.f, 90.f}, {520.f, 120.f});
  buttonObject.AddComponent<Image>()->color = {0.95f, 0.6f, 0.15f, 1.f};
  auto& button = *buttonObject.AddComponent<Button>();
  auto& click = *buttonObject.AddComponent<AudioSource>();
  click.clip = "click.wav";
  GameObject& caption =
      UiElement("Caption", buttonObject.transform(), {0.5f, 0.5f}, {0.f, 0.f}, {500.f, 100.f});
  auto& captionLabel = *caption.AddComponent<Label>();
  captionLabel.text = "Shadows: on";
  captionLabel.fontSize = 48.f;
  Ref<Light> lightRef = &light;
  Ref<Label> captionRef = &captionLabel;
  Ref<AudioSource> clickRef = &click;
  button.onClick.AddListener([lightRef, captionRef, clickRef] {
    if (!lightRef || !captionRef) return;
    lightRef->shadows = !lightRef->shadows;
    captionRef->text = lightRef->shadows ? "Shadows: on" : "Shadows: off";
    if (clickRef) clickRef->Play();
  });
}

}  // namespace

HATCH_REGISTER(DragCamera, [](auto&) {})
HATCH_REGISTER(Wanderer, [](auto& f) {
  f("center", &Wanderer::center);
  f("radius", &Wanderer::radius);
  f("speed", &Wanderer::speed);
  f("phase", &Wanderer::phase);
})

void BuildDesktopDemo(Runtime& runtime) {
  (void)runtime;  // objects are made in the current scene: the runtime's
  Random random(7);

  // The loaded scene's camera and light when there are, else our own.
  Camera* camera = Camera::main();
  if (!camera) {
    GameObject& cameraObject = *GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0.f, 17.f, -17.f});
    cameraObject.transform().SetEulerAngles({42.f, 0.f, 0.f});
    camera = cameraObject.AddComponent<Camera>();
    camera->fieldOfView = 45.f;
    camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1.f};
  }
  camera->gameObject().AddComponent<DragCamera>();

  const std::vector<Light*> lights = FindObjectsOfType<Light>();
  Light* light = lights.empty() ? nullptr : lights.front();
  if (!light) {
    GameObject& lightObject = *GameObject::Create("Sun");
    lightObject.transform().SetEulerAngles({50.f, -30.f, 0.f});
    light = lightObject.AddComponent<Light>();
    light->color = {1.f, 0.96f, 0.88f, 1.f};
    light->intensity = 0.85f;
  }

  BuildGround(random);
  BuildFountain();
  ParticleSystem& sparks = BuildSparks();
  BuildCreature("Hatchling", {0.95f, 0.55f, 0.2f, 1.f}, {1.f, 0.f, 1.f}, 3.f, 0.f, 3, &sparks);
  BuildCreature("Beetle", {0.35f, 0.4f, 0.9f, 1.f}, {-3.f, 0.f, 7.f}, 2.f, 2.f, 5, &sparks);
  BuildCreature("Snail", {0.7f, 0.3f, 0.75f, 1.f}, {4.f, 0.f, 11.f}, 2.f, 4.f, 2, &sparks);
  BuildPanel(*light);
}

}  // namespace hatch
