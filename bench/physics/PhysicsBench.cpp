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

std::vector<Rigidbody*> BuildWorld(int scale) {
  std::vector<Rigidbody*> creatures;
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
  // Spread evenly over the field (a sunflower spiral), so density stays the same at scale.
  const int creatureCount = kCreatures * scale;
  for (int i = 0; i < creatureCount; ++i) {
    GameObject* creature = GameObject::Create("creature");
    const float r = 0.9f * side * std::sqrt((static_cast<float>(i) + 0.5f) / creatureCount);
    const float angle = static_cast<float>(i) * 2.39996f;
    creature->transform().SetPosition({std::cos(angle) * r, 0.6f, std::sin(angle) * r});
    auto* rb = creature->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    rb->useGravity = false;
    creatures.push_back(rb);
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

// Each creature walks a circle of about 10 m through the items.
void Steer(const std::vector<Rigidbody*>& creatures, int step) {
  for (std::size_t i = 0; i < creatures.size(); ++i) {
    const float heading = static_cast<float>(step) * 0.006f + static_cast<float>(i);
    creatures[i]->SetVelocity({std::cos(heading) * 3, 0, std::sin(heading) * 3});
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  Runtime rt;
  const std::vector<Rigidbody*> creatures = BuildWorld(static_cast<int>(state.range(0)));
  PhysicsWorld& world = rt.loop().Get<PhysicsWorld>();
  int step = 0;
  // Past the first growth of every buffer: two full circles.
  for (; step < 2200; ++step) {
    Steer(creatures, step);
    world.Step(0.02f);
  }
  const std::uint64_t before = bench::AllocationCount();
  const std::uint64_t bulletBefore = BulletHeap::stats().requests;
  std::int64_t pushed = 0;
  for (auto _ : state) {
    Steer(creatures, step++);
    world.Step(0.02f);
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
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hatch
