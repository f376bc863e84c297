// Authored data's costs: loading everything in assets/ cold (models, templates, the scene),
// instantiating a 60-object creature template (target: under 50 µs), and one object of many
// components.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "platform/assets/GameAssets.h"
#include "platform/device/FileTextAssets.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Runtime.h"

namespace hatch {

// An organ's wiring: references that Instantiate must redirect into each copy.
class BenchOrgan : public Component {
  HATCH_COMPONENT(BenchOrgan, Component)
 public:
  Ref<Transform> bone;
  std::vector<Ref<Transform>> chain;
  Ref<MeshRenderer> look;
  float size = 1;
};
// CreatureJson and the many-components benchmark name these fields in their JSON, so a renamed key
// must change there too.
HATCH_REGISTER(BenchOrgan, [](auto& f) {
  f("bone", &BenchOrgan::bone);
  f("look", &BenchOrgan::look);
  f("chain", &BenchOrgan::chain);
  f("size", &BenchOrgan::size);
})

namespace {

void BM_LoadAllAssetsCold(benchmark::State& state) {
  const auto dir = FileTextAssets::DefaultAssetsDirectory();
  const FileTextAssets files(dir);
  std::size_t errors = 0;
  for (auto _ : state) {
    // A new Runtime and library in each iteration keep the load cold. The library is built on the
    // runtime's templates, so it is declared second and destroyed first.
    Runtime runtime;
    TemplateLibrary templates(files, runtime.templates());
    errors += LoadGameAssets(ListAssetFiles(dir), templates, runtime.scene()).size();
  }
  // Errors are summed over the iterations and reported after the loop, which keeps the check out
  // of the timing.
  if (errors) state.SkipWithError("the shipped assets have errors");
}
BENCHMARK(BM_LoadAllAssetsCold)->Unit(benchmark::kMillisecond);

// 1 root + 5 organs of 1 + 10 parts + 1 body = 60 objects; each part renders, each organ
// points at its parts.
std::string CreatureJson() {
  std::string organs;
  for (int o = 0; o < 5; ++o) {
    std::string parts, chain;
    for (int p = 0; p < 10; ++p) {
      parts += std::string(p ? "," : "") + R"({"name": "P)" + std::to_string(p) +
               R"(", "position": [0, 0.1, 0.2], "components": [{"type": "MeshRenderer",
                  "fields": {"mesh": "sphere", "color": "#5BBF4A"}}]})";
      // Builds the organ's list of references by path: organ 2 gets "#O2/P0", "#O2/P1" and so on
      // up to "#O2/P9". The comma goes before each entry but the first.
      chain +=
          std::string(p ? "," : "") + "\"#O" + std::to_string(o) + "/P" + std::to_string(p) + "\"";
    }
    // `bone` names the same part as the first entry of `chain`, P0.
    organs += std::string(o ? "," : "") + R"({"name": "O)" + std::to_string(o) +
              R"(", "components": [{"type": "BenchOrgan", "fields": {"bone": "#O)" +
              std::to_string(o) + R"(/P0", "chain": [)" + chain + R"(]}}], "children": [)" + parts +
              "]}";
  }
  return R"({"name": "Creature", "children": [{"name": "Body"},)" + organs + "]}";
}

void BM_InstantiateCreature60(benchmark::State& state) {
  Runtime runtime;
  MemoryTextAssets files;
  files.Set("creature.json", CreatureJson());
  TemplateLibrary templates(files, runtime.templates());
  // Loaded once, before the timed loop, so the loop measures copying and not parsing.
  GameObject* creature = templates.Load("creature").root;
  if (!creature) {
    state.SkipWithError("the creature template did not load");
    return;
  }
  // Taken after the load, so the template's own allocations stay out of the count.
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    GameObject* copy = Instantiate(*creature);
    benchmark::DoNotOptimize(copy);
    // Each copy is destroyed with the timer stopped: copies don't pile up in the scene, and their
    // removal isn't part of the measured time.
    state.PauseTiming();
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
  bench::ReportAllocations(state, before, "allocs/copy");
}
BENCHMARK(BM_InstantiateCreature60)->Unit(benchmark::kMicrosecond);

// One object with N components, each pointing at the last one: loading must grow linearly
// with N.
void BM_LoadObjectWithManyComponents(benchmark::State& state) {
  std::string components;
  // Starts at 1 because the renderer added below is the Nth component: 1000 means 999 organs and
  // one MeshRenderer. That last entry also makes each organ's trailing comma valid.
  for (int i = 1; i < state.range(0); ++i)
    components += R"({"type": "BenchOrgan", "fields": {"look": "#"}},)";
  components += R"({"type": "MeshRenderer", "fields": {"mesh": "box"}})";
  MemoryTextAssets files;
  files.Set("crowd.json", R"({"name": "Crowd", "components": [)" + components + "]}");
  for (auto _ : state) {
    Runtime runtime;
    TemplateLibrary templates(files, runtime.templates());
    if (!templates.Load("crowd").root) state.SkipWithError("the template did not load");
  }
  // Gives the complexity fit its N; without it the times could not be related to the component
  // count.
  state.SetComplexityN(state.range(0));
}
// The sizes are both ends of the range and the powers of 4 between them: 1000, 1024, 4096 and
// 16000.
BENCHMARK(BM_LoadObjectWithManyComponents)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace hatch
