// Cold start to first frame: window and GL context, shaders and atlases, the shipped assets
// loaded (the playground among them), one frame stepped, drawn and finished on the GPU.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/render/OffscreenRenderers.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/device/Device.h"
#include "platform/render/RenderRegistry.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Runtime rt;
    bench::OffscreenRenderers gl;
    if (!gl.Open()) {
      state.SkipWithError("no offscreen GL");
      return;
    }
    const LoadedAssets loaded(rt, Device::Defaults().textAssets.root());
    if (!loaded.errors().empty()) {
      state.SkipWithError("the shipped assets do not load");
      return;
    }
    rt.Step();
    gl.scene.Render(rt.scene(), rt.loop().Get<RenderRegistry>(), gl.kWidth, gl.kHeight, nullptr);
    gl.ui.Render(rt.scene(), gl.kWidth, gl.kHeight);
    glFinish();
  }
}
// One iteration: the atlases are built once per process, so only the first start is cold.
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace hatch
