// Allocations in steady play: the shipped scene, played headless in frames of exactly
// 1/60 s with scripted input — the play button that hatches the player, then the stick
// dragged in circles and clicks on the crate until it bursts and comes back. The script runs
// once to warm up (every list grows to its working size), then again for 10 s of game time
// while every allocation is counted and traced to its frame stage and function. Steady play
// must allocate nothing. With --draw each frame is also drawn offscreen by the desktop's
// renderers (scene and UI, 720 × 1280), whose allocations are counted apart: the labels and
// world texts that change as the crate is hit are laid out again there.
//
//   build/release/bench/play/bench_play [--draw] [assets folder]
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/playground/BreakableBox.h"
#include "app/playground/ShowPlayground.h"
#include "bench/play/AllocationSources.h"
#include "bench/render/OffscreenRenderers.h"
#include "bench/support/AllocationCounter.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Progress.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/device/FileTextAssets.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiLayout.h"
#include "screens/Upgrade.h"

namespace hatch {
namespace {

constexpr int kScriptFrames = 600;  // 10 s of game time
constexpr Vec2 kFinger{540.f, 700.f};
constexpr float kStickRadius = 400.f;  // pixels: beyond the stick's, so full deflection

// Drives the scene through one frame of the script.
class Script {
 public:
  Script(Runtime& rt, InputState& input) : rt_(rt), input_(input) {}
  // The crate of the world the game built.
  bool FindCrate() {
    crate_ = rt_.scene().FindObjectOfType<BreakableBox>();
    bar_ = crate_ ? crate_->bar.get() : nullptr;
    return crate_ && bar_ && crate_->model;
  }

  // Taps the upgrade screen's play button once it has grown in and waits out the hatch.
  bool Hatch() {
    Idle(1.8f);
    const Game* game = Game::active();
    if (!game || !game->upgrade || !game->upgrade->play) return false;
    const std::optional<UiRect> button =
        UiLayout::ScreenRect(game->upgrade->play->transform(), Screen::size());
    if (!button) return false;
    input_.BeginFrame();
    input_.SetMousePosition(button->center());
    input_.SetMouseButton(0, true);
    rt_.Step();
    input_.BeginFrame();
    input_.SetMouseButton(0, false);
    rt_.Step();
    Idle(3.f);
    return game->player && game->player->enabled();
  }
  int hits() const { return hits_; }

  void Frame(int f) {
    input_.BeginFrame();
    Act(f % kScriptFrames);
    const int before = bar_->value();
    rt_.Step();
    if (bar_->value() < before) ++hits_;
  }

 private:
  void Act(int f) {
    // 0–2.5 s: the stick, two circles.
    if (f == 5) input_.TouchDown(1, kFinger);
    if (f > 5 && f < 150) {
      const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(f - 5) / 72.f;
      input_.TouchMove(1, kFinger + kStickRadius * Vec2(std::cos(a), std::sin(a)));
    }
    if (f == 150) input_.TouchUp(1, kFinger);
    // 2.5–4 s and 6–7.5 s: five clicks each, which burst the crate; it stands again 1 s on.
    if ((f >= 160 && f < 240) || (f >= 360 && f < 440)) Click(f % 16);
  }
  void Idle(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      input_.BeginFrame();
      rt_.Step();
    }
  }
  void Click(int phase) {
    if (phase == 0) {
      const Vec3 at = Camera::main()->WorldToScreenPoint(crate_->model->transform().position());
      input_.SetMousePosition(Vec2(at));
      input_.SetMouseButton(0, true);
    }
    if (phase == 2) input_.SetMouseButton(0, false);
  }

  Runtime& rt_;
  InputState& input_;
  BreakableBox* crate_ = nullptr;
  Progress* bar_ = nullptr;
  int hits_ = 0;
};

const char* stage = "outside a frame";
void OnStage(FrameStage s, void*) {
  stage = FrameStageName(s);
}

int Run(const std::string& assetsDir, bool drawn) {
  if (!bench::CountsEveryFormOfNew()) {
    fmt::print(stderr, "the allocation counter misses a form of operator new\n");
    return 1;
  }
  MemoryStore store;
  StoreScope storeScope(store);
  Runtime rt;
  std::optional<bench::OffscreenRenderers> gl;
  if (drawn && !gl.emplace().Open(rt)) {
    fmt::print(stderr, "no offscreen GL context for --draw\n");
    return 1;
  }
  const LoadedAssets assets(rt, assetsDir);
  if (!assets.errors().empty()) {
    fmt::print(stderr, "{}\n", assets.errors().front().ToString());
    return 1;
  }
  if (!gl) rt.loop().Get<ScreenState>().SetSize(1080, 1920);
  const RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  auto draw = [&] {
    if (!gl) return;
    gl->scene.Render(rt.scene(), registry, gl->kWidth, gl->kHeight, nullptr);
    gl->ui.Render(rt.scene(), gl->kWidth, gl->kHeight);
  };
  // The script plays the playground: its crate is what the clicks break.
  if (!ShowPlayground()) return 1;
  Script script(rt, rt.loop().Get<InputState>());
  if (!script.Hatch()) {
    fmt::print(stderr, "the play button did not hatch the player\n");
    return 1;
  }
  if (!script.FindCrate()) {
    fmt::print(stderr, "the world has no crate with a model and a bar\n");
    return 1;
  }
  for (int f = 0; f < kScriptFrames; ++f) script.Frame(f), draw();  // warm-up
  const int warmHits = script.hits();

  std::vector<std::uint64_t> perFrame(kScriptFrames);
  std::uint64_t drawing = 0, drawingMax = 0;
  rt.loop().SetStageProbe(OnStage);
  bench::AllocationSources::Start(&stage);
  for (int f = 0; f < kScriptFrames; ++f) {
    const std::uint64_t before = bench::AllocationCount();
    script.Frame(f);
    const std::uint64_t stepped = bench::AllocationCount();
    stage = "drawing";
    draw();
    perFrame[f] = stepped - before;
    drawing += bench::AllocationCount() - stepped;
    drawingMax = std::max(drawingMax, bench::AllocationCount() - stepped);
  }
  bench::AllocationSources::Stop();
  rt.loop().SetStageProbe(nullptr);

  std::uint64_t total = 0, worst = 0, allocating = 0;
  int worstFrame = 0;
  for (int f = 0; f < kScriptFrames; ++f) {
    total += perFrame[f];
    allocating += perFrame[f] > 0;
    if (perFrame[f] > worst) worst = perFrame[f], worstFrame = f;
  }
  const auto sources = bench::AllocationSources::Summarise();
  std::uint64_t tween = 0;
  for (const auto& s : sources) tween += s.tween ? s.count : 0;

  fmt::print("steady play: {} frames of 1/60 s after a {}-frame warm-up, {} crate hits\n",
             kScriptFrames, kScriptFrames, script.hits() - warmHits);
  fmt::print(
      "allocations in the step: total {}, max {} in one frame (frame {}), {} frames allocate\n",
      total, worst, worstFrame, allocating);
  fmt::print("  of which with the tween engine on the stack: {}; the rest: {}\n", tween,
             total - tween);
  if (gl)
    fmt::print("drawing (scene and UI, the driver's included): total {}, max {} in one frame\n",
               drawing, drawingMax);
  if (!sources.empty())
    fmt::print("\n{:>6}  {:<5}  {:<22} {}\n", "count", "tween", "stage", "source");
  for (const auto& s : sources)
    fmt::print("{:>6}  {:<5}  {:<22} {}\n", s.count, s.tween ? "yes" : "", s.stage, s.function);
  return 0;
}

}  // namespace
}  // namespace hatch

int main(int argc, char** argv) {
  bool drawn = false;
  std::string assets = hatch::FileTextAssets::DefaultAssetsDirectory().string();
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--draw")
      drawn = true;
    else
      assets = argv[i];
  }
  return hatch::Run(assets, drawn);
}
