// Renderer cost of a standard world: CPU batching alone, and a whole offscreen frame
// (batching, shadow and colour passes, effects, UI) with the draw calls and triangles it
// took. The frame's time is split into ours (batching, UI layout and quads) and the
// driver's (GL calls, and the software rasteriser's glFinish, which a phone's GPU does).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>

#include "bench/render/OffscreenRenderers.h"
#include "bench/render/StandardWorld.h"
#include "bench/support/AllocationCounter.h"
#include "platform/desktop/EffectBatcher.h"
#include "platform/desktop/MeshBatcher.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

void BM_BatchStandardWorld(benchmark::State& state) {
  Runtime rt;
  bench::BuildStandardWorld();
  rt.StepFrames(30);
  RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  MeshBatcher meshes;
  EffectBatcher effects;
  meshes.Collect(rt.scene());  // the buffers grow once
  effects.Build(registry, *Camera::main(), 1.f);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    meshes.Collect(rt.scene());
    effects.Build(registry, *Camera::main(), 1.f);
    benchmark::DoNotOptimize(meshes.batches().data());
  }
  bench::ReportAllocations(state, before);
  state.counters["batches"] = meshes.nonEmptyBatches();
  state.counters["triangles"] = static_cast<double>(meshes.triangles());
}
BENCHMARK(BM_BatchStandardWorld)->Unit(benchmark::kMicrosecond);

void BM_RenderStandardWorld(benchmark::State& state) {
  Runtime rt;
  bench::OffscreenRenderers gl;
  if (!gl.Open(rt)) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  SceneRenderer& renderer = gl.scene;
  UiRenderer& ui = gl.ui;
  bench::BuildStandardWorld();
  rt.StepFrames(30);
  RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  // Both renderers' first frame grows their buffers and lays the UI out: not steady work.
  LogCapture log;
  RenderStats stats = renderer.Render(rt.scene(), registry, gl.kWidth, gl.kHeight, nullptr);
  ui.Render(rt.scene(), gl.kWidth, gl.kHeight);
  for (const LogEntry& entry : log.entries())
    if (entry.level != LogLevel::Info) {
      // A world that draws fallbacks (a sprite the atlas lacks) measures the wrong thing.
      state.SkipWithError(("the standard world is not drawn as built: " + entry.message).c_str());
      return;
    }
  const std::uint64_t before = bench::AllocationCount();
  std::uint64_t sceneAllocations = 0;
  double ours = 0, finish = 0;
  for (auto _ : state) {
    const std::uint64_t start = bench::AllocationCount();
    stats = renderer.Render(rt.scene(), registry, gl.kWidth, gl.kHeight, nullptr);
    sceneAllocations += bench::AllocationCount() - start;
    ui.Render(rt.scene(), gl.kWidth, gl.kHeight);
    ours += stats.ownSeconds + ui.ownSeconds();
    // Only the CPU side is timed: the software rasteriser's work is not the phone's.
    state.PauseTiming();
    const auto finishStart = std::chrono::steady_clock::now();
    glFinish();
    finish += std::chrono::duration<double>(std::chrono::steady_clock::now() - finishStart).count();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ours us"] = 1e6 * ours / iterations;
  state.counters["finish us"] = 1e6 * finish / iterations;
  // Both counts include the GL driver's own allocations.
  bench::ReportAllocations(state, before);
  state.counters["sceneAllocs/frame"] =
      static_cast<double>(sceneAllocations) / static_cast<double>(state.iterations());
  state.counters["drawCalls"] = stats.drawCalls + ui.drawCalls();
  state.counters["uiDrawCalls"] = ui.drawCalls();
  state.counters["triangles"] = static_cast<double>(stats.triangles) + ui.triangles();
}
BENCHMARK(BM_RenderStandardWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hatch
