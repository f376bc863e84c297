// Cold start to first frame: window and GL context, shaders and atlases, the shipped assets
// loaded and the playground built, one frame stepped, drawn and finished on the GPU.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "app/DesktopDemo.h"
#include "platform/assets/GameAssets.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/device/Device.h"
#include "platform/render/RenderRegistry.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (auto _ : state) {
    Runtime rt;
    DesktopWindow window;
    SceneRenderer renderer;
    UiRenderer ui;
    if (!window.Open(720, 1280, "bench") || !renderer.Init(window.dialect()) || !ui.Init()) {
      state.SkipWithError("no offscreen GL");
      return;
    }
    const std::filesystem::path assets = Device::Defaults().textAssets.root();
    FileTextAssets files(assets);
    TemplateLibrary templates(files, rt.templates());
    if (!LoadGameAssets(ListAssetFiles(assets), templates, rt.scene()).empty() ||
        !BuildDesktopDemo(rt)) {
      state.SkipWithError("the shipped assets do not load");
      return;
    }
    rt.Step();
    renderer.Render(rt.scene(), rt.loop().Get<RenderRegistry>(), 720, 1280, nullptr);
    ui.Render(rt.scene(), 720, 1280);
    glFinish();
  }
}
// One iteration: the atlases are built once per process, so only the first start is cold.
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace hatch
