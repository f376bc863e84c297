// The frame cost of the real game, as one table: world 0 and a late world of the shipped
// scene in play, each as shipped and with ten times the items (16 × 16 tiles instead of
// 5 × 5) and ten times every wave's enemies, then the process's cold and warm start.
//
//   build/release/bench/frame_cost/bench_frame_cost            # the table, markdown
//
// Each world case runs in a child process of its own, so its peak RSS (VmHWM) is its own.
// The world loads from its template behind the cover, the world view presses Play and walks
// the hatched player round its circle, and once the first wave is out every enemy enters
// again on its ring each second (as bench/world's standard world does), so all chase and the
// run is not cut short by the player's death. The device's random is seeded: one run is the
// same as the next. After kWarmFrames, kFrames are measured, each one step of play and a
// whole offscreen frame (scene and UI, 720 × 1280): simulation ms is the step's every stage
// but the headless render; the heap allocations are counted by the bench's operator new
// (the step's and the renderers', the GL driver's included); draw calls and triangles are
// the renderers' own counts. The start is the process from exec to its exit after one
// presented frame (`hatchling --frames 1`, offscreen), median of kStarts.
//
// Sections: world cases · start · table.
#include <sys/wait.h>
#include <unistd.h>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/render/OffscreenRenderers.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/GameProcess.h"
#include "bench/support/StageClock.h"
#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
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
#include "world/Tile.h"
#include "world/World.h"

namespace hatch {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLateWorld = 25;
constexpr int kWarmFrames = 600;  // 10 s of play after the first wave came out
constexpr int kFrames = 600;
constexpr int kRechase = 60;  // frames between re-entries of the enemies
constexpr int kStarts = 7;
constexpr std::uint32_t kSeed = 1;

// ---- world cases ----------------------------------------------------------------------

struct Figures {
  bool ok = false;
  double simMs = 0, stepAllocs = 0, renderAllocs = 0, drawCalls = 0, triangles = 0;
  double items = 0, enemies = 0;
  long peakKiB = 0;
};

long PeakRssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

bool Playing(const Game* game) {
  return game && game->player && game->player->alive && game->world &&
         !game->world->enemies.empty();
}

Figures Measure(int worldIndex, int scale) {
  Device::Defaults().random.SetSeed(kSeed);
  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  bench::OffscreenRenderers gl;
  if (!gl.Open(rt)) return {};
  LoadedAssets assets{rt, FileTextAssets::DefaultAssetsDirectory()};
  Data::SetWorld(worldIndex);
  // Every world template at the scale, for the one step that builds the world.
  std::vector<std::pair<World*, IVec2>> shipped;
  if (Game* game = Game::active(); game && scale > 1)
    for (const Ref<World>& templ : game->worldTemplates)
      if (templ) {
        shipped.emplace_back(templ.get(), templ->tileCount);
        templ->tileCount = IVec2(16, 16);  // 256 tiles: about ten times 25
      }
  Instantiate(*Templates::Get("worldview/worldview"));  // presses Play, walks a circle
  InputState& input = rt.loop().Get<InputState>();
  RenderRegistry& registry = rt.loop().Get<RenderRegistry>();
  rt.Step();
  for (auto& [templ, count] : shipped) templ->tileCount = count;
  Game* game = Game::active();
  if (!game || !game->world) return {};
  World& world = *game->world;
  for (int& count : world.enemyCounts) count *= scale;

  bench::StageClock clock;
  rt.loop().SetStageProbe(&bench::StageClock::OnStage, &clock);
  Figures f;
  int frame = 0;
  auto step = [&] {
    if (frame++ % kRechase == 0)
      for (const Ref<Enemy>& enemy : world.enemies)
        if (enemy && enemy->alive) enemy->Chase();
    input.BeginFrame();
    rt.Step();
  };
  auto draw = [&](bool count) {
    const RenderStats stats = gl.scene.Render(rt.scene(), registry, gl.kWidth, gl.kHeight, nullptr);
    gl.ui.Render(rt.scene(), gl.kWidth, gl.kHeight);
    if (count) {
      f.drawCalls += stats.drawCalls + gl.ui.drawCalls();
      f.triangles += static_cast<double>(stats.triangles) + gl.ui.triangles();
    }
    glFinish();
  };
  for (int i = 0; i < 60 * 20 && !Playing(game); ++i) step(), draw(false);
  for (int i = 0; i < kWarmFrames; ++i) step(), draw(false);
  if (!Playing(game)) return {};

  auto simulation = [&] {
    double total = 0;
    for (int s = 0; s < bench::StageClock::kStages; ++s)
      if (static_cast<FrameStage>(s) != FrameStage::Render) total += clock.seconds[s];
    return total;
  };
  const double simBefore = simulation();
  std::uint64_t stepAllocs = 0, renderAllocs = 0;
  for (int i = 0; i < kFrames; ++i) {
    const std::uint64_t start = bench::AllocationCount();
    step();
    const std::uint64_t stepped = bench::AllocationCount();
    draw(true);
    stepAllocs += stepped - start;
    renderAllocs += bench::AllocationCount() - stepped;
  }
  rt.loop().SetStageProbe(nullptr);
  f.ok = Playing(game);
  f.simMs = 1e3 * (simulation() - simBefore) / kFrames;
  f.stepAllocs = static_cast<double>(stepAllocs) / kFrames;
  f.renderAllocs = static_cast<double>(renderAllocs) / kFrames;
  f.drawCalls /= kFrames;
  f.triangles /= kFrames;
  for (const Ref<Tile>& tile : world.tiles) f.items += static_cast<double>(tile->items.size());
  for (const Ref<Enemy>& enemy : world.enemies) f.enemies += enemy && enemy->alive;
  f.peakKiB = PeakRssKiB();
  return f;
}

// The case in a child process: its figures come back through a pipe.
Figures MeasureInChild(int worldIndex, int scale) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const Figures f = Measure(worldIndex, scale);
    (void)!write(fds[1], &f, sizeof f);
    _exit(0);
  }
  close(fds[1]);
  Figures f;
  const bool read = pid > 0 && ::read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return read ? f : Figures{};
}

// ---- start ----------------------------------------------------------------------------

// The game's whole process with one frame offscreen and no audio device; its wall ms, or a
// negative number when it failed.
double StartGame(const fs::path& dataDir) {
  const Clock::time_point start = Clock::now();
  if (bench::RunGameOneFrame(HATCH_GAME_BINARY, dataDir) != 0) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Median ms of kStarts starts; `cold` empties the cache folder before each.
double MedianStart(bool cold) {
  const fs::path dataDir =
      fs::temp_directory_path() / ("hatch-frame-cost-" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  if (!cold && StartGame(dataDir) < 0) return -1;
  std::vector<double> ms;
  for (int i = 0; i < kStarts; ++i) {
    if (cold) fs::remove_all(dataDir / "cache");
    const double t = StartGame(dataDir);
    if (t < 0) return -1;
    ms.push_back(t);
  }
  fs::remove_all(dataDir);
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace
}  // namespace hatch

// ---- table ----------------------------------------------------------------------------

int main() {
  using namespace hatch;
  struct Case {
    int world, scale;
  };
  const Case cases[] = {{0, 1}, {kLateWorld, 1}, {0, 10}, {kLateWorld, 10}};
  fmt::print(
      "| case | sim ms/frame | allocs/frame (step) | allocs/frame (render) | draw calls | "
      "triangles | items | enemies | peak RSS MiB |\n");
  fmt::print("| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
  bool ok = true;
  for (const Case& c : cases) {
    const Figures f = MeasureInChild(c.world, c.scale);
    const std::string name = fmt::format("world {}{}", c.world, c.scale > 1 ? ", 10×" : "");
    if (!f.ok) {
      fmt::print("| {} | the player died, no enemies came, or GL did not open | | | | | | | |\n",
                 name);
      ok = false;
      continue;
    }
    fmt::print("| {} | {:.3f} | {:.1f} | {:.1f} | {:.0f} | {:.0f} | {:.0f} | {:.0f} | {:.0f} |\n",
               name, f.simMs, f.stepAllocs, f.renderAllocs, f.drawCalls, f.triangles, f.items,
               f.enemies, static_cast<double>(f.peakKiB) / 1024.);
    std::fflush(stdout);
  }
  const double cold = MedianStart(true), warm = MedianStart(false);
  fmt::print(
      "\nprocess start to exit after the first presented frame, median of {}: "
      "empty cache {:.0f} ms, warm cache {:.0f} ms\n",
      kStarts, cold, warm);
  return ok && cold > 0 && warm > 0 ? 0 : 1;
}
