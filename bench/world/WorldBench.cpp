// The tile ring's cost while the player walks: the shipped scene with its world swapped for
// the 5 x 5 test ring of tests/world/ring (four places a tile), the player carried one tile
// along x every half second, back and forth over 100 units, so every recycling pass moves a
// column of 5 tiles and refills their places. One iteration is one frame of the whole scene;
// beside its time, the counters say how many items a frame placed (at most one) and how many
// heap allocations a frame made once every pool and list had grown (none). The same scene
// standing still is the baseline. Repeats and reports medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/FileTextAssets.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "world/Item.h"
#include "world/Tile.h"
#include "world/World.h"

namespace hatch {
namespace {

constexpr int kTiles = 25;
constexpr int kFramesPerTile = 30;  // the player crosses a tile every half second
constexpr int kTilesPerLeg = 10;    // then turns back
constexpr int kWarmFrames =
    400 * kFramesPerTile * kTilesPerLeg;  // until the pool holds enough of every kind
constexpr int kRepetitions = 5;

class Ring {
 public:
  Ring() {
    rt.loop().Get<ScreenState>().SetSize(1080, 1920);
    rt.Step();  // the game builds its world and the player in its egg
    Game& game = *Game::active();
    Destroy(&game.world->gameObject());
    game.world = world = Instantiate(*library.Load("ring").root->GetComponent<World>());
    rt.Step();  // the ring lays itself out
    for (int f = 0; f < kWarmFrames; ++f) Walk();
  }

  // One frame of the walk; returns the items placed in it.
  int Walk() {
    const int leg = (frame_ / (kFramesPerTile * kTilesPerLeg)) % 2;
    const int tile = (frame_ / kFramesPerTile) % kTilesPerLeg;
    const float x = static_cast<float>(leg == 0 ? tile : kTilesPerLeg - tile) * Tile::size;
    ++frame_;
    Game::active()->player->transform().SetPosition(Vec3(x + 1.f, 0.f, 0.f));
    return Step();
  }
  int Step() {
    for (std::size_t i = 0; i < world->tiles.size(); ++i) {
      where_[i] = world->tiles[i]->transform().position();
      had_[i] = world->tiles[i]->items.size();
    }
    input.BeginFrame();
    rt.Step();
    int placed = 0;
    moved = 0;
    for (std::size_t i = 0; i < world->tiles.size(); ++i) {
      const Tile& t = *world->tiles[i];
      const bool jumped = t.transform().position() != where_[i];
      moved += jumped;
      placed += static_cast<int>(t.items.size()) - (jumped ? 0 : static_cast<int>(had_[i]));
    }
    return placed;
  }

  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  LoadedAssets assets{rt, FileTextAssets::DefaultAssetsDirectory()};
  FileTextAssets ringFiles{FileTextAssets::DefaultAssetsDirectory().parent_path() / "tests" /
                           "world" / "ring"};
  TemplateLibrary library{ringFiles, rt.templates()};
  InputState& input = rt.loop().Get<InputState>();
  World* world = nullptr;
  int moved = 0;  // tiles the last frame recycled

 private:
  int frame_ = 0;
  std::array<Vec3, kTiles> where_{};
  std::array<std::size_t, kTiles> had_{};
};

void BM_RingWalking(benchmark::State& state) {
  Ring ring;
  int placed = 0, most = 0, passes = 0, moved = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const int n = ring.Walk();
    placed += n;
    most = std::max(most, n);
    passes += ring.moved > 0;
    moved += ring.moved;
  }
  bench::ReportAllocations(state, before);
  const double frames = static_cast<double>(state.iterations());
  state.counters["items/frame"] = benchmark::Counter(placed / frames);
  state.counters["most items in a frame"] = benchmark::Counter(most);
  state.counters["tiles/pass"] = benchmark::Counter(passes ? double(moved) / passes : 0.0);
  state.counters["passes"] = benchmark::Counter(passes);
}

void BM_RingStanding(benchmark::State& state) {
  Ring ring;
  Game::active()->player->transform().SetPosition(Vec3(0.f));
  for (int f = 0; f < 60; ++f) ring.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(ring.Step());
  bench::ReportAllocations(state, before);
}

BENCHMARK(BM_RingWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2400)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RingStanding)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2400)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hatch
