// The shipped scene drawn as a player sees it: world 0 loads from its template behind the
// cover, the world view presses Play and walks the hatched player round its circle under
// the player's own camera (not raised), and once the first wave is out each frame is one
// step of play and a whole offscreen frame (scene and UI), with the HUD up: wallets, the
// world caption, the enemies panel and its arrows, the stick. The counters give the draw
// calls of each pass, our CPU time in the renderers (batching, UI layout and quads), and
// the heap allocations per frame of the step and of each renderer (the GL driver's own
// included). With BENCH_RENDER_SOURCES set, the measured frames' allocations are traced to
// the functions that made them instead.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

#include "app/worldview/WorldView.h"
#include "bench/play/AllocationSources.h"
#include "bench/render/OffscreenRenderers.h"
#include "bench/support/AllocationCounter.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Info.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/Device.h"
#include "platform/device/FileTextAssets.h"
#include "platform/input/InputState.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "world/World.h"

namespace hatch {
namespace {

constexpr int kWarmFrames = 120;  // after the first wave came out: 2 s of play
constexpr std::uint32_t kSeed = 1;

bool InPlay() {
  const Game* game = Game::active();
  return game && game->player && game->player->alive && game->world &&
         !game->world->enemies.empty() && game->info && game->info->canvas &&
         game->info->canvas->enabled();
}

const char* const kStage = "frame";

void BM_RenderGameScene(benchmark::State& state) {
  // One seed makes every run the same game: an unseeded one could send a wave that kills the
  // walking player before the measure ends.
  Device::Defaults().random.SetSeed(kSeed);
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  bench::OffscreenRenderers gl;
  if (!gl.Open(rt)) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  LoadedAssets assets{rt, FileTextAssets::DefaultAssetsDirectory()};
  GameObject* view = Instantiate(*Templates::Get("worldview/worldview"));
  view->GetComponent<WorldView>()->lift = 1.f;  // the player's camera
  InputState& input = rt.loop().Get<InputState>();
  RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  auto frame = [&](RenderStats& stats) {
    input.BeginFrame();
    rt.Step();
    stats = gl.scene.Render(rt.scene(), registry, gl.kWidth, gl.kHeight, nullptr);
    gl.ui.Render(rt.scene(), gl.kWidth, gl.kHeight);
    glFinish();
  };
  RenderStats stats;
  for (int f = 0; f < 60 * 10 && !InPlay(); ++f) frame(stats);
  for (int f = 0; f < kWarmFrames; ++f) frame(stats);
  if (!InPlay()) {
    state.SkipWithError("the player did not hatch, no enemies came, or the HUD is not up");
    return;
  }

  const bool trace = std::getenv("BENCH_RENDER_SOURCES") != nullptr;
  if (trace) bench::AllocationSources::Start(&kStage);
  std::uint64_t stepAllocations = 0, sceneAllocations = 0, uiAllocations = 0;
  double sceneOurs = 0, uiOurs = 0;
  long long sceneCalls = 0, uiCalls = 0;
  for (auto _ : state) {
    const std::uint64_t start = bench::AllocationCount();
    input.BeginFrame();
    rt.Step();
    const std::uint64_t stepped = bench::AllocationCount();
    stats = gl.scene.Render(rt.scene(), registry, gl.kWidth, gl.kHeight, nullptr);
    const std::uint64_t drawn = bench::AllocationCount();
    gl.ui.Render(rt.scene(), gl.kWidth, gl.kHeight);
    uiAllocations += bench::AllocationCount() - drawn;
    sceneAllocations += drawn - stepped;
    stepAllocations += stepped - start;
    sceneOurs += stats.ownSeconds;
    uiOurs += gl.ui.ownSeconds();
    sceneCalls += stats.drawCalls;
    uiCalls += gl.ui.drawCalls();
    // Only the CPU side is timed: the software rasteriser's work is not the phone's.
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  if (trace) {
    bench::AllocationSources::Stop();
    fmt::print(stderr, "allocations of BM_RenderGameScene by source:\n");
    for (const auto& source : bench::AllocationSources::Summarise())
      fmt::print(stderr, "{:>6}  {}\n", source.count, source.function);
  }
  if (!InPlay()) state.SkipWithError("the player died or the HUD went down during the run");
  const double frames = static_cast<double>(state.iterations());
  state.counters["drawCalls"] = static_cast<double>(sceneCalls + uiCalls) / frames;
  state.counters["sceneDrawCalls"] = static_cast<double>(sceneCalls) / frames;
  state.counters["uiDrawCalls"] = static_cast<double>(uiCalls) / frames;
  state.counters["scene ours us"] = 1e6 * sceneOurs / frames;
  state.counters["ui ours us"] = 1e6 * uiOurs / frames;
  state.counters["stepAllocs/frame"] = static_cast<double>(stepAllocations) / frames;
  state.counters["sceneAllocs/frame"] = static_cast<double>(sceneAllocations) / frames;
  state.counters["uiAllocs/frame"] = static_cast<double>(uiAllocations) / frames;
}
BENCHMARK(BM_RenderGameScene)->Unit(benchmark::kMicrosecond)->Iterations(240);

}  // namespace
}  // namespace hatch
