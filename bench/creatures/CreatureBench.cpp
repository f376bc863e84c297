// The creatures' costs on the shipped templates, as the game's budget states them:
// - twelve bodies of about 30 organs walking and turning in circles over the ground: the
//   time of one frame's creature updates (character turning, segment chains, stepping legs
//   with their ray casts, IK, heads, tail waves: the Update and LateUpdate stages), with the
//   fixed steps (movement and the physics step) and the whole frame beside it, and the heap
//   allocations per frame, which must be none once the bodies are spawned;
// - one evolution step of a body, with the organ pool warmed by bodies grown before it.
// Both repeat and report medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/StageClock.h"
#include "core/Game.h"
#include "creatures/Character.h"
#include "creatures/Creature.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/FileTextAssets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "world/World.h"

namespace hatch {
namespace {

using Clock = std::chrono::steady_clock;

const char* const kKinds[] = {"newt", "scorpling", "beetle", "frog",
                              "croc", "dino",      "dragon", "golden"};
constexpr int kCreatures = 12;
constexpr int kStage = 3;        // fully grown
constexpr int kExtraChests = 7;  // with three organs each: about 30 organs
constexpr int kRepetitions = 7;

struct Scene {
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  LoadedAssets assets{rt, FileTextAssets::DefaultAssetsDirectory()};

  Scene() {
    GameObject* hub = GameObject::Create("Game");
    auto* world = hub->AddComponent<World>();
    world->enemyLevels = {5, 10, 20};
    hub->AddComponent<Game>()->world = world;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(400.f, 1.f, 400.f));
    ground->transform().SetPosition(Vec3(0.f, -0.5f, 0.f));
  }
  // `extraChests` more chests are grafted before the steps, so that the leg steps put legs
  // on each of them too: a long body (the shipped kinds grow to about ten organs).
  Character* Spawn(const char* kind, Vec3 at, int stage, int extraChests = 0) {
    const auto* templ = Templates::Get("creatures/character")->GetComponent<Character>();
    Character* c = Instantiate(*templ);
    c->transform().SetPosition(at);
    c->Initialize(*Templates::Get(std::string("creatures/") + kind)->GetComponent<Creature>());
    Creature& body = *c->creature;
    const auto chest = std::find_if(body.evolves.begin(), body.evolves.end(),
                                    [](const auto& o) { return o && o->type == OrganType::Chest; });
    if (chest != body.evolves.end())
      for (int i = 0; i < extraChests; ++i) body.AddOrgan(**chest);
    body.StartEvolve(stage, 0);
    c->level->Set(20);
    return c;
  }
};

void BM_FrameOfTwelveWalkingCreatures(benchmark::State& state) {
  Scene scene;
  std::vector<Character*> characters;
  std::vector<Vec3> centres;
  std::size_t organs = 0;
  for (int i = 0; i < kCreatures; ++i) {
    // Away from the playground the shipped scene holds, with room for the long bodies.
    const Vec3 centre(static_cast<float>(i % 4) * 12.f + 100.f, 0.f,
                      static_cast<float>(i / 4) * 12.f + 100.f);
    Character* c = scene.Spawn(kKinds[i % 8], centre + Vec3(2.f, 0.f, 0.f), kStage, kExtraChests);
    c->Toggle(true);
    characters.push_back(c);
    centres.push_back(centre);
    organs += c->creature->organs.size();
  }
  // Round a circle of radius 2, pulled back onto it: always walking, always turning.
  auto steer = [&] {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      Vec3 out = characters[i]->transform().position() - centres[i];
      out.y = 0.f;
      characters[i]->direction =
          glm::normalize(Vec3(-out.z, 0.f, out.x) + out * (2.f - glm::length(out)));
    }
  };
  for (int i = 0; i < 120; ++i) {  // past the first steps and the growth tweens
    steer();
    scene.rt.Step();
  }
  bench::StageClock clock;
  scene.rt.loop().SetStageProbe(&bench::StageClock::OnStage, &clock);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const double updates = clock.In(FrameStage::Update) + clock.In(FrameStage::LateUpdate);
    steer();
    scene.rt.Step();
    state.SetIterationTime(clock.In(FrameStage::Update) + clock.In(FrameStage::LateUpdate) -
                           updates);
  }
  bench::ReportAllocations(state, before);
  scene.rt.loop().SetStageProbe(nullptr);
  double frame = 0.;
  for (double s : clock.seconds) frame += s;
  const auto perFrame = [&](double seconds) {
    return benchmark::Counter(seconds * 1e3 / static_cast<double>(state.iterations()));
  };
  state.counters["update ms"] = perFrame(clock.In(FrameStage::Update));
  state.counters["late ms"] = perFrame(clock.In(FrameStage::LateUpdate));
  state.counters["fixed steps ms"] = perFrame(clock.In(FrameStage::FixedSteps));
  state.counters["whole frame ms"] = perFrame(frame);
  state.counters["organs per creature"] =
      static_cast<double>(organs) / static_cast<double>(kCreatures);
}
BENCHMARK(BM_FrameOfTwelveWalkingCreatures)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// One Evolve(true) at a time, as the player grows on eating; a body that has taken all its
// steps makes way for the next kind's (untimed).
void BM_OneEvolutionStep(benchmark::State& state) {
  Scene scene;
  int k = 0;
  Character* c = nullptr;
  auto next = [&] {
    if (c) c->Destroy();
    scene.rt.Step();
    c = scene.Spawn(kKinds[k++ % 8], Vec3(0.f), 0);
  };
  // Warm the pool: every kind grown through all its steps once.
  for (int i = 0; i < 8; ++i) {
    next();
    while (c->creature->index < static_cast<int>(c->creature->evolves.size()))
      c->creature->Evolve(true);
  }
  next();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    if (c->creature->index >= static_cast<int>(c->creature->evolves.size())) next();
    const std::uint64_t before = bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    c->creature->Evolve(true);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) /
                                                     static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OneEvolutionStep)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hatch
