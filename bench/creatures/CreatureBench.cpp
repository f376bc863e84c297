// The creatures' costs on the shipped templates: one frame of range(0) fully grown bodies
// running in circles over the ground (turning, segment chains, stepping legs with their
// raycasts, IK, head sensors, tail waves, physics), and building one whole body from its
// template through every evolution step, with organs coming back from the pool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numeric>
#include <vector>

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

const char* const kKinds[] = {"newt", "scorpling", "beetle", "frog",
                              "croc", "dino",      "dragon", "golden"};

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
  Character* Spawn(const char* kind, Vec3 at, int stage) {
    const auto* templ = Templates::Get("creatures/character")->GetComponent<Character>();
    Character* c = Instantiate(*templ);
    c->transform().SetPosition(at);
    c->Initialize(*Templates::Get(std::string("creatures/") + kind)->GetComponent<Creature>());
    c->creature->StartEvolve(stage, 0);
    c->level->Set(20);
    return c;
  }
};

void BM_FrameOfRunningCreatures(benchmark::State& state) {
  Scene scene;
  const int count = static_cast<int>(state.range(0));
  std::vector<Character*> characters;
  std::vector<Vec3> centres;
  for (int i = 0; i < count; ++i) {
    const Vec3 centre(static_cast<float>(i % 10) * 8.f - 40.f, 0.f,
                      static_cast<float>(i / 10) * 8.f - 40.f);
    Character* c = scene.Spawn(kKinds[i % 8], centre + Vec3(2.f, 0.f, 0.f), 3);
    c->Toggle(true);
    characters.push_back(c);
    centres.push_back(centre);
  }
  auto steer = [&] {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      Vec3 out = characters[i]->transform().position() - centres[i];
      out.y = 0.f;
      characters[i]->direction =
          glm::normalize(Vec3(-out.z, 0.f, out.x) + out * (2.f - glm::length(out)));
    }
  };
  for (int i = 0; i < 60; ++i) {  // past the first steps and the growth tweens
    steer();
    scene.rt.Step();
  }
  for (auto _ : state) {
    steer();
    scene.rt.Step();
  }
  state.counters["creatures"] = count;
  state.counters["per creature"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfRunningCreatures)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_BuildAWholeBody(benchmark::State& state) {
  Scene scene;
  int k = 0;
  for (auto _ : state) {
    Character* c = scene.Spawn(kKinds[k++ % 8], Vec3(0.f), 3);
    benchmark::DoNotOptimize(c->creature->index);
    state.PauseTiming();
    c->Destroy();
    scene.rt.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildAWholeBody)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hatch
