/*
 * Plays a small scene on the runtime and prints what happens, each line stamped with the game
 * time. Four copies of a food template are placed, one creature is created, and the frames are
 * then stepped in one go; the creature's routine, its per-frame update and its repeating report do
 * the rest. The creature searches the scene for food each frame and holds no pointer between
 * frames, so destroyed food leaves nothing stale behind.
 */
#include "app/HeadlessDemo.h"

#include <fmt/format.h>

#include <vector>

#include "platform/math/Angles.h"
#include "platform/math/SmoothDamp.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

class Food : public Behaviour {
  HATCH_COMPONENT(Food, Behaviour)
 public:
  int value = 1;
};

// Hatches after a second, then heads for the nearest food, eats it and grows.
class Hatchling : public Behaviour {
  HATCH_COMPONENT(Hatchling, Behaviour)
 public:
  float speed = 4;
  int level = 1;

  void Start() override {
    fmt::print("{:6.2f}s  an egg lies in the grass\n", Time::time());
    StartRoutine(Hatch());
    InvokeRepeating("Report", 1.f, 1.f, &Hatchling::Report);
  }

  void Update() override {
    // Hatch sets this after waits of 1 s and 0.25 s; until then the creature neither seeks food
    // nor moves, though Report already prints.
    if (!hatched_) return;
    Food* target = Nearest();
    if (!target) return;
    const Vec3 to = target->transform().position() - transform().position();
    // The angle eases towards the food, with angleVelocity_ carrying the turning speed from frame
    // to frame. The step below follows the way the creature faces, so it walks a curve while it is
    // still turning.
    angle_ = SmoothDampAngle(angle_, EulerAngles(LookRotation(to)).y, angleVelocity_, 0.1f, 360.f,
                             Time::deltaTime());
    transform().SetEulerAngles({0, angle_, 0});
    transform().Translate(Vec3(0, 0, speed * Time::deltaTime()));
    // `to` was measured before this frame's step, so the reach of 0.5 counts from where the frame
    // began.
    if (glm::length(to) < 0.5f) {
      level += target->value;
      // The scale follows the new level: eating a food of value 1 at level 1 gives level 2 and a
      // scale of 1.2.
      transform().SetLocalScale(Vec3(1.f + 0.1f * static_cast<float>(level)));
      fmt::print("{:6.2f}s  ate {} and reached level {}\n", Time::time(), target->gameObject().name,
                 level);
      Destroy(&target->gameObject());
    }
  }

 private:
  Routine Hatch() {
    co_await Wait(1.f);
    fmt::print("{:6.2f}s  the shell cracks\n", Time::time());
    co_await Wait(0.25f);
    hatched_ = true;
    fmt::print("{:6.2f}s  a hatchling steps out\n", Time::time());
  }

  Food* Nearest() const {
    Food* best = nullptr;
    float bestDistance = 1e9f;
    for (Food* f : FindObjectsOfType<Food>()) {
      if (f->gameObject().activeInHierarchy() && !eaten(f)) {
        const float d = glm::length(f->transform().position() - transform().position());
        if (d < bestDistance) bestDistance = d, best = f;
      }
    }
    // Null when no food is left, and Update then stands still.
    return best;
  }
  static bool eaten(const Food* f) { return f->transform().localScale().x <= 0; }

  void Report() {
    const Vec3 p = transform().position();
    fmt::print("{:6.2f}s  level {} at ({:.1f}, {:.1f})\n", Time::time(), level, p.x, p.z);
  }

  bool hatched_ = false;
  float angle_ = 0, angleVelocity_ = 0;
};

HATCH_REGISTER(Food, [](auto& f) { f("value", &Food::value); })
HATCH_REGISTER(Hatchling, [](auto& f) {
  f("speed", &Hatchling::speed);
  f("level", &Hatchling::level);
})

}  // namespace

int RunHeadlessDemo(Runtime& runtime, int frames) {
  GameObject* berry = runtime.templates().CreateObject("Berry");
  berry->AddComponent<Food>();
  const Vec3 places[] = {{3, 0, 4}, {-5, 0, 2}, {1, 0, -6}, {6, 0, -3}};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    GameObject* food = Instantiate(*berry);
    food->name = fmt::format("berry {}", i + 1);
    food->transform().SetPosition(places[i]);
  }
  GameObject::Create("Hatchling")->AddComponent<Hatchling>();
  runtime.StepFrames(frames);
  const auto left = runtime.scene().FindObjectsOfType<Food>();
  fmt::print("{:6.2f}s  done after {} frames, {} berries left\n", Time::time(), frames,
             left.size());
  return 0;
}

}  // namespace hatch
