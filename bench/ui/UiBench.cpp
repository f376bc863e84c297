// The UI's cost per frame with three canvases of a HUD's worth of widgets: the event
// system with a finger dragging a slider, a tap's hit test, and the UI pass that lays out
// and draws everything (offscreen GL), each with heap allocations per steady frame, its
// time split into ours (layout, text, quads) and the driver's (GL calls, then glFinish);
// and baking the game's glyph atlas afresh and loading it from the cache, a share of the
// cold start.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "platform/desktop/CacheFiles.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/device/Device.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace hatch {
namespace {

GameObject& Widget(Transform& parent, Vec2 anchor, Vec2 size) {
  GameObject& object = *GameObject::Create("widget", &parent);
  auto& rect = *object.AddComponent<RectTransform>();
  rect.SetAnchors(anchor);
  rect.sizeDelta = size;
  object.AddComponent<Image>()->sprite = "roundedBox";
  return object;
}

// Three canvases of 12 buttons with labels and icons each; the last holds a slider
// across the screen's middle.
Slider& BuildHud() {
  Slider* slider = nullptr;
  for (int c = 0; c < 3; ++c) {
    GameObject& root = *GameObject::Create("Canvas " + std::to_string(c));
    root.AddComponent<Canvas>()->sortingOrder = c;
    root.AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 12; ++i) {
      GameObject& button =
          Widget(root.transform(), {(i % 4 + 0.5f) / 4.f, (i / 4 + 0.5f) / 8.f}, {220, 120});
      button.AddComponent<Button>();
      GameObject& caption = *GameObject::Create("caption", &button.transform());
      caption.AddComponent<Label>()->text = "<sprite=0>" + std::to_string(1250 * i);
      Widget(button.transform(), {0, 1}, {48, 48}).GetComponent<Image>()->sprite = "gem";
    }
    if (c == 2) {
      GameObject& bar = Widget(root.transform(), {0.5f, 0.5f}, {900, 60});
      slider = bar.AddComponent<Slider>();
      slider->maxValue = 10;
    }
  }
  return *slider;
}

void BM_UiFrameWithADraggedSlider(benchmark::State& state) {
  Runtime rt;
  InputState& input = rt.loop().Get<InputState>();
  Slider& slider = BuildHud();
  input.BeginFrame();
  input.TouchDown(1, {540, 960});
  rt.StepFrames(3);
  float x = 200;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    input.BeginFrame();
    x = x > 900 ? 200 : x + 7;
    input.TouchMove(1, {x, 960});
    rt.Step();
  }
  bench::ReportAllocations(state, before);
  state.counters["slider"] = slider.value();  // the drag reached it
}
BENCHMARK(BM_UiFrameWithADraggedSlider)->Unit(benchmark::kMicrosecond);

void BM_TapHitTest(benchmark::State& state) {
  Runtime rt;
  BuildHud();
  rt.Step();
  EventSystem& events = *EventSystem::current();
  for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({300, 200}));
}
BENCHMARK(BM_TapHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiPass(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Runtime rt;
  DesktopWindow window;
  UiRenderer renderer;
  if (!window.Open(720, 1280, "bench") || !renderer.Init()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  rt.loop().Get<ScreenState>().SetSize(width, height);
  BuildHud();
  rt.Step();
  renderer.Render(rt.scene(), width, height);  // first layouts and buffer growth
  const std::uint64_t before = bench::AllocationCount();
  double ours = 0, submit = 0, finish = 0;
  for (auto _ : state) {
    renderer.Render(rt.scene(), width, height);
    ours += renderer.ownSeconds();
    submit += renderer.submitSeconds();
    const auto finishStart = std::chrono::steady_clock::now();
    glFinish();
    finish += std::chrono::duration<double>(std::chrono::steady_clock::now() - finishStart).count();
  }
  bench::ReportAllocations(state, before);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ours us"] = 1e6 * ours / iterations;
  state.counters["submit us"] = 1e6 * submit / iterations;
  state.counters["finish us"] = 1e6 * finish / iterations;
  state.counters["draws"] = renderer.drawCalls();
  state.counters["triangles"] = renderer.triangles();
}
BENCHMARK(BM_UiPass)->Unit(benchmark::kMicrosecond);

void BM_BakeGameFontAtlas(benchmark::State& state) {
  const std::string table = Device::Current().textAssets->Read("l10n/translation.csv").value_or("");
  for (auto _ : state) {
    FontAtlas atlas;
    std::string error;
    if (!atlas.Build(table, error)) state.SkipWithError(error.c_str());
    state.counters["atlas px"] = atlas.width();
  }
}
BENCHMARK(BM_BakeGameFontAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadCachedGameFontAtlas(benchmark::State& state) {
  const std::string table = Device::Current().textAssets->Read("l10n/translation.csv").value_or("");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("hatch-bench-cache-{}", ::getpid());
  CacheFiles::SetFolder(folder);
  std::string error;
  if (!FontAtlas().Load(table, error)) state.SkipWithError(error.c_str());  // bakes and keeps it
  for (auto _ : state) {
    FontAtlas atlas;
    if (!atlas.Load(table, error)) state.SkipWithError(error.c_str());
    state.counters["atlas px"] = atlas.width();
  }
  CacheFiles::SetFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadCachedGameFontAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hatch
