// The frame cost of the real game, as one table: world 0 and a late world of the shipped
// scene in play, each as shipped and with ten times the items (16 × 16 tiles instead of
// 5 × 5) and ten times every wave's enemies, then the process's cold and warm start.
//
//   build/release/bench/frame_cost/bench_frame_cost              # the table, markdown
//   build/release/bench/frame_cost/bench_frame_cost 2 --sources  # the third case, and what
//                                                                 # allocates in it, no start
//
// Each world case runs in a child process of its own, so its peak RSS (VmHWM) is its own.
// The world loads from its template behind the cover, the world view presses Play and walks
// the hatched player round its circle, and once the first wave is out every enemy enters
// again on its ring each second (as bench/world's standard world does), so all chase and the
// run is not cut short by the player's death. The device's random is seeded: one run is the
// same as the next. After kWarmFrames (a minute of play), kFrames are measured, each one step of
// play and a whole offscreen frame (scene and UI, 720 × 1280): simulation ms is the step's every
// stage but the headless render; the heap allocations are counted by the bench's operator new (the
// step's and the renderers', the GL driver's and Bullet's included: Bullet's pool fetches its
// memory through it), and Bullet's own allocations, served by that pool, are given beside them
// with how many of them reached the heap; draw calls and triangles are the renderers'
// own counts; allocations are given as the total of the measured frames and the most in one frame,
// for the step and the drawing apart. The start is the process from exec to its first presented
// frame and to its exit (`hatchling --frames 1`, offscreen), median of kStarts, with an empty cache
// folder and with the cache of the start before.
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

#include "bench/play/AllocationSources.h"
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
#include "platform/physics/BulletHeap.h"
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
// Play after the first wave came out, before the measure: long enough for the physics world,
// the sensors and the stores to have met what play keeps asking for (the pool's items are
// reserved when the world is built; at 10 s in, before that, it was still making them), every
// kWarmDrawEvery-th frame drawn and the last kDrawnWarmFrames all, so the renderers have met
// what play shows.
constexpr int kWarmFrames = 60 * 60;
constexpr int kWarmDrawEvery = 10;
constexpr int kDrawnWarmFrames = 300;
constexpr int kFrames = 600;
constexpr int kRechase = 60;  // frames between re-entries of the enemies
constexpr int kStarts = 7;
constexpr std::uint32_t kSeed = 1;

// ---- world cases ----------------------------------------------------------------------

struct Figures {
  bool ok = false;
  double simMs = 0, drawCalls = 0, triangles = 0;
  std::uint64_t stepAllocs = 0, renderAllocs = 0, stepMax = 0, renderMax = 0;
  std::uint64_t bulletAsked = 0, bulletFetched = 0;  // Bullet's allocations; its heap fetches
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

// The stage an allocation happens in, for the sources: the loop's, or the drawing.
const char* stageName = "outside a frame";
void OnStage(FrameStage s, void* clock) {
  stageName = FrameStageName(s);
  bench::StageClock::OnStage(s, clock);
}

Figures Measure(int worldIndex, int scale, bool sources) {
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
  rt.loop().SetStageProbe(&OnStage, &clock);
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
  for (int i = 0; i < kWarmFrames; ++i) {
    step();
    if (i % kWarmDrawEvery == 0 || i >= kWarmFrames - kDrawnWarmFrames) draw(false);
  }
  if (!Playing(game)) return {};

  auto simulation = [&] {
    double total = 0;
    for (int s = 0; s < bench::StageClock::kStages; ++s)
      if (static_cast<FrameStage>(s) != FrameStage::Render) total += clock.seconds[s];
    return total;
  };
  const double simBefore = simulation();
  if (sources) bench::AllocationSources::Start(&stageName);
  const BulletHeap::Stats bulletBefore = BulletHeap::stats();
  for (int i = 0; i < kFrames; ++i) {
    const std::uint64_t start = bench::AllocationCount();
    step();
    const std::uint64_t stepped = bench::AllocationCount();
    stageName = "drawing";
    draw(true);
    const std::uint64_t drawn = bench::AllocationCount();
    f.stepAllocs += stepped - start;
    f.renderAllocs += drawn - stepped;
    f.stepMax = std::max(f.stepMax, stepped - start);
    f.renderMax = std::max(f.renderMax, drawn - stepped);
  }
  if (sources) bench::AllocationSources::Stop();
  f.bulletAsked = BulletHeap::stats().requests - bulletBefore.requests;
  f.bulletFetched = BulletHeap::stats().fetched - bulletBefore.fetched;
  rt.loop().SetStageProbe(nullptr);
  f.ok = Playing(game);
  f.simMs = 1e3 * (simulation() - simBefore) / kFrames;
  f.drawCalls /= kFrames;
  f.triangles /= kFrames;
  for (const Ref<Tile>& tile : world.tiles) f.items += static_cast<double>(tile->items.size());
  for (const Ref<Enemy>& enemy : world.enemies) f.enemies += enemy && enemy->alive;
  f.peakKiB = PeakRssKiB();
  if (sources)
    for (const auto& source : bench::AllocationSources::Summarise())
      fmt::print(stderr, "{:>6}  {:<22} {}\n", source.count, source.stage, source.function);
  return f;
}

// The case in a child process: its figures come back through a pipe.
Figures MeasureInChild(int worldIndex, int scale, bool sources) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const Figures f = Measure(worldIndex, scale, sources);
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

struct StartMedians {
  double firstFrameMs = -1, exitMs = -1;
};

// Medians of kStarts starts; `cold` empties the cache folder before each.
StartMedians MedianStart(bool cold) {
  const fs::path dataDir =
      fs::temp_directory_path() / ("hatch-frame-cost-" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  if (!cold && !bench::StartGameOneFrame(HATCH_GAME_BINARY, dataDir).ok()) return {};
  std::vector<double> first, exit;
  for (int i = 0; i < kStarts; ++i) {
    if (cold) fs::remove_all(dataDir / "cache");
    const bench::GameStart start = bench::StartGameOneFrame(HATCH_GAME_BINARY, dataDir);
    if (!start.ok()) return {};
    first.push_back(start.firstFrameMs);
    exit.push_back(start.exitMs);
  }
  fs::remove_all(dataDir);
  const auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  return {median(first), median(exit)};
}

}  // namespace
}  // namespace hatch

// ---- table ----------------------------------------------------------------------------

int main(int argc, char** argv) {
  using namespace hatch;
  struct Case {
    int world, scale;
  };
  const Case cases[] = {{0, 1}, {kLateWorld, 1}, {0, 10}, {kLateWorld, 10}};
  // One case by its index, and what allocates in it: for looking, not for the table.
  int only = -1;
  bool sources = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sources")
      sources = true;
    else if (arg.size() == 1 && arg[0] >= '0' && arg[0] < '0' + static_cast<int>(std::size(cases)))
      only = arg[0] - '0';
    else {
      fmt::print(stderr, "usage: bench_frame_cost [CASE 0-{}] [--sources]\n", std::size(cases) - 1);
      return 2;
    }
  }
  if (!bench::CountsEveryFormOfNew()) {
    fmt::print(stderr, "the allocation counter misses a form of operator new\n");
    return 1;
  }
  fmt::print(
      "| case | sim ms/frame | allocs in {} frames, step: total / max in a frame | the same, "
      "drawing | Bullet: asked / from the heap | draw calls | triangles | items | enemies | peak "
      "RSS MiB |\n",
      kFrames);
  fmt::print("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
  bool ok = true;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    if (only >= 0 && i != only) continue;
    const Case& c = cases[i];
    const Figures f = MeasureInChild(c.world, c.scale, sources);
    const std::string name = fmt::format("world {}{}", c.world, c.scale > 1 ? ", 10×" : "");
    if (!f.ok) {
      fmt::print("| {} | the player died, no enemies came, or GL did not open | | | | | | | | |\n",
                 name);
      ok = false;
      continue;
    }
    fmt::print(
        "| {} | {:.3f} | {} / {} | {} / {} | {} / {} | {:.0f} | {:.0f} | {:.0f} | {:.0f} | {:.0f} "
        "|\n",
        name, f.simMs, f.stepAllocs, f.stepMax, f.renderAllocs, f.renderMax, f.bulletAsked,
        f.bulletFetched, f.drawCalls, f.triangles, f.items, f.enemies,
        static_cast<double>(f.peakKiB) / 1024.);
    std::fflush(stdout);
  }
  if (only >= 0) return ok ? 0 : 1;
  const StartMedians cold = MedianStart(true), warm = MedianStart(false);
  fmt::print(
      "\nprocess start (`hatchling --frames 1`, offscreen), median of {}: to the first presented "
      "frame {:.0f} ms with an empty cache, {:.0f} ms warm; to exit {:.0f} / {:.0f} ms\n",
      kStarts, cold.firstFrameMs, warm.firstFrameMs, cold.exitMs, warm.exitMs);
  return ok && cold.firstFrameMs > 0 && warm.firstFrameMs > 0 ? 0 : 1;
}
