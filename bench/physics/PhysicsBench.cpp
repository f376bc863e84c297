// The cost of one physics step in a standard world: 25 tiles of static items and a dozen
// creatures walking through them, each a dynamic body with a head sensor and 3 to 5 body
// colliders, steered round in circles by velocity as the game's movement does. range(0)
// scales creatures, items and area together: the cost per step must grow no faster than
// the world. Steady steps must not allocate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

constexpr int kTiles = 25, kItemsPerTile = 8, kCreatures = 12;
constexpr float kTile = 10;

// Counts what the sensor hears, as the game's sensing does.
class Sensing : public Component {
  HATCH_COMPONENT(Sensing, Component)
 public:
  int holding = 0;
  void OnTriggerEnter(Collider&) override { ++holding; }
  void OnTriggerExit(Collider&) override { --holding; }
};
HATCH_REGISTER(Sensing, [](auto&) {})

// A creature walks a circle of this radius at 3 m/s, a turn in about 21 s.
constexpr float kCircle = 10, kSpeed = 3, kTurnPerStep = 0.006f, kStep = 0.02f;

struct Walker {
  Rigidbody* body;
  Vec3 center;  // of its circle
  float phase;  // its heading at step 0
};

std::vector<Walker> BuildWorld(int scale) {
  std::vector<Walker> creatures;
  GameObject* ground = GameObject::Create("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  const float side = kTile * 5 * std::sqrt(static_cast<float>(scale));
  ground->AddComponent<BoxCollider>()->SetSize({side * 2, 1, side * 2});
  const int items = kTiles * kItemsPerTile * scale;
  const int perRow = static_cast<int>(std::sqrt(static_cast<float>(items)));
  const float spacing = 2 * side / static_cast<float>(perRow);
  for (int i = 0; i < items; ++i) {
    GameObject* item = GameObject::Create("item");
    item->transform().SetPosition({-side + spacing * static_cast<float>(i % perRow), 0.5f,
                                   -side + spacing * static_cast<float>(i / perRow)});
    item->AddComponent<BoxCollider>()->SetSize(Vec3(0.8f));
  }
  // Circles spread evenly (a sunflower spiral) and kept on the field, as a world keeps its
  // creatures on its ground among its items: the load per creature is the same at every
  // scale, where circles past the edge would make the small world the lighter one.
  const int creatureCount = kCreatures * scale;
  const float reach = side - kCircle - 2;
  for (int i = 0; i < creatureCount; ++i) {
    const float r = reach * std::sqrt((static_cast<float>(i) + 0.5f) / creatureCount);
    const float angle = static_cast<float>(i) * 2.39996f;
    const Vec3 center{std::cos(angle) * r, 0.6f, std::sin(angle) * r};
    const float phase = static_cast<float>(i);
    GameObject* creature = GameObject::Create("creature");
    creature->transform().SetPosition(center +
                                      kCircle * Vec3(std::sin(phase), 0, -std::cos(phase)));
    auto* rb = creature->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    rb->useGravity = false;
    creatures.push_back({rb, center, phase});
    for (int part = 0; part < 3 + i % 3; ++part) {
      GameObject* chest = GameObject::Create("chest", &creature->transform());
      chest->transform().SetLocalPosition({0, 0, -0.7f * static_cast<float>(part)});
      chest->AddComponent<SphereCollider>()->SetRadius(0.4f);
    }
    GameObject* head = GameObject::Create("head", &creature->transform());
    head->transform().SetLocalPosition({0, 0, 0.8f});
    head->AddComponent<Sensing>();
    auto* sensor = head->AddComponent<SphereCollider>();
    sensor->SetRadius(1.5f);
    sensor->SetTrigger(true);
  }
  return creatures;
}

// Each creature walks its circle through the items, steered by velocity as the game's
// movement does, and back towards its place on the circle (and its height) after an item pushed it
// aside.
void Steer(const std::vector<Walker>& creatures, int step) {
  for (const Walker& w : creatures) {
    const float heading = static_cast<float>(step) * kTurnPerStep + w.phase;
    const Vec3 onCircle = w.center + kCircle * Vec3(std::sin(heading), 0, -std::cos(heading));
    const Vec3 off = onCircle - w.body->transform().position();
    w.body->SetVelocity(kSpeed * Vec3(std::cos(heading), 0, std::sin(heading)) + off);
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  Runtime rt;
  const std::vector<Walker> creatures = BuildWorld(static_cast<int>(state.range(0)));
  PhysicsWorld& world = rt.loop().Get<PhysicsWorld>();
  int step = 0;
  // Past the first growth of every buffer: two full circles.
  for (; step < 2200; ++step) {
    Steer(creatures, step);
    world.Step(kStep);
  }
  const std::uint64_t before = bench::AllocationCount();
  const std::uint64_t bulletBefore = BulletHeap::stats().requests;
  std::int64_t pushed = 0;
  for (auto _ : state) {
    Steer(creatures, step++);
    world.Step(kStep);
    pushed += world.pushedColliders();
  }
  // Read before the counters are set: adding one to the map allocates.
  const std::uint64_t allocations = bench::AllocationCount() - before;
  // Bullet's own, served by its pool: only the pool's fetches are in allocs/step.
  const std::uint64_t bulletAsks = BulletHeap::stats().requests - bulletBefore;
  // Only the creatures' colliders move: the items and the ground must never be pushed.
  state.counters["pushed/step"] =
      benchmark::Counter(static_cast<double>(pushed) / static_cast<double>(state.iterations()));
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) /
                                                     static_cast<double>(state.iterations()));
  state.counters["bullet asks/step"] =
      benchmark::Counter(static_cast<double>(bulletAsks) / static_cast<double>(state.iterations()));
  // The load per creature, over a further turn untimed: the same at every scale, or the
  // scales do not measure the same world.
  std::int64_t pairs = 0, touching = 0;
  constexpr int kLoadSteps = 1100;
  for (int i = 0; i < kLoadSteps; ++i) {
    Steer(creatures, step++);
    world.Step(kStep);
    const PhysicsWorld::Load load = world.load();
    pairs += load.pairs;
    touching += load.touching;
  }
  const double perBody = double{kLoadSteps} * static_cast<double>(creatures.size());
  state.counters["pairs/body"] = benchmark::Counter(static_cast<double>(pairs) / perBody);
  state.counters["contacts/body"] = benchmark::Counter(static_cast<double>(touching) / perBody);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hatch
