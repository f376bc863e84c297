// A standard world's frame: the shipped scene loads world 0 from its real template (25
// tiles, their places filled from the Field catalogue), the world view presses Play and walks
// the hatched player round its circle, and once the egg has broken every wave is sent to
// chase at once, the later two as well. Every second (outside the timing) each living enemy
// enters again on its ring around the player, so all of them chase and none reaches it.
// The pool is first given as many parked items of each kind as stand on the ring, and the
// measure begins after 10 min of play: the frames are those of a world that has run a while.
// One iteration is one frame; its time is the frame's world logic (every stage but render),
// split into the loop's stages: fixed steps (the physics step and the characters' movement),
// Update (enemies, insects, items, sensing), calls and routines (recycling, filling tiles,
// speed steps), tweens, LateUpdate (the bodies' legs and heads). The counters say how many
// items, insects and enemies stand, the heap allocations per frame and in which stage, and
// what of the HUD is live (the scene's HUD: enemy icons bound, arrows running; the bench
// stops with an error when the HUD's canvas or caption is not up). "render ms" is the
// headless render stage, outside the frame's figure.
//
// With BENCH_WORLD_SOURCES set in the environment, the measured frames' allocations are
// traced instead and printed by frame stage and the engine functions that made them.
//
// BM_StandardWorld/1 is the standard world; /10 has ten times the tiles (16 × 16 = 256, so
// about ten times the items) and ten times every wave's enemies. Repeats and reports medians.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/play/AllocationSources.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/StageClock.h"

#include "core/Game.h"
#include "core/Pool.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/EnemyUI.h"
#include "hud/Info.h"
#include "hud/Mark.h"
#include "platform/assets/LoadedAssets.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/device/FileTextAssets.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Runtime.h"
#include "world/Insect.h"
#include "world/Item.h"
#include "world/Tile.h"
#include "world/World.h"

namespace hatch {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStages = static_cast<int>(FrameStage::Count);
constexpr int kRechase = 60;           // frames between re-entries of the enemies
constexpr int kWarmFrames = 60 * 600;  // after the hatch: every pool and list at working size
constexpr int kRepetitions = 5;
constexpr int kSpare = 16;  // parked items of each kind before the warm-up

// Time and allocations by frame stage, told by the loop's stage probe and the counter's hook.
struct Stages {
  bench::StageClock clock;
  std::array<std::uint64_t, kStages + 1> allocations{};  // the last: outside a frame

  static Stages* current;
  static const char* name;  // of the stage now running, for the allocation sources
  static void OnStage(FrameStage next, void* context) {
    static_cast<Stages*>(context)->clock.Enter(next);
    name = next == FrameStage::Count ? "outside a frame" : FrameStageName(next);
  }
  static void OnAllocation(std::size_t) {
    if (current) ++current->allocations[static_cast<int>(current->clock.stage)];
  }
  double In(FrameStage s) const { return clock.In(s); }
  double Logic() const {
    double total = 0.;
    for (int s = 0; s < kStages; ++s)
      if (static_cast<FrameStage>(s) != FrameStage::Render) total += clock.seconds[s];
    return total;
  }
};
Stages* Stages::current = nullptr;
const char* Stages::name = "outside a frame";

class StandardWorld {
 public:
  explicit StandardWorld(int scale) {
    auto* templ = Templates::Get("world/worlds/world_00")->GetComponent<World>();
    const IVec2 shipped = templ->tileCount;
    if (scale > 1) templ->tileCount = IVec2(16, 16);  // 256 tiles: about ten times 25
    rt.loop().Get<ScreenState>().SetSize(1080, 1920);
    Instantiate(*Templates::Get("worldview/worldview"));  // presses Play, walks a circle
    rt.Step();                                            // the world, the player in its egg
    templ->tileCount = shipped;
    Game& game = *Game::active();
    world = game.world.get();
    for (int& count : world->enemyCounts) count *= scale;
    FillPool();
    // Until the egg has broken and the first wave is out.
    for (int f = 0; f < 60 * 10 && world->enemies.empty(); ++f) rt.Step();
    for (int f = 0; f < kWarmFrames; ++f) Frame();
  }

  void Frame() {
    if (frame_++ % kRechase == 0) Rechase();
    input.BeginFrame();
    rt.Step();
  }
  bool playing() const {
    const Game* game = Game::active();
    return game && game->player && game->player->alive && !world->enemies.empty();
  }
  int Enemies() const {
    int n = 0;
    for (const Ref<Enemy>& e : world->enemies) n += e && e->alive && e->enabled();
    return n;
  }
  int Items() const {
    int n = 0;
    for (const Ref<Tile>& t : world->tiles) n += static_cast<int>(t->items.size());
    return n;
  }
  // The HUD as it stands: its canvas up, the enemies panel's icons shown, the arrows
  // running (a running arrow draws only while its enemy is off screen) and the caption.
  bool HudUp() const {
    const Info* info = Game::active()->info.get();
    return info && info->canvas && info->canvas->enabled() &&
           info->gameObject().activeInHierarchy() && info->worldIndex &&
           !info->worldIndex->text.empty();
  }
  int EnemyIcons() {
    int n = 0;
    for (const EnemyUI* entry : rt.scene().FindObjectsOfType<EnemyUI>())
      n += entry->enemy && entry->panel && entry->panel->gameObject().activeInHierarchy();
    return n;
  }
  int MarksRunning() {
    int n = 0;
    for (const Mark* mark : rt.scene().FindObjectsOfType<Mark>()) n += mark->running();
    return n;
  }
  int Insects() {
    int n = 0;
    for (const Insect* insect : rt.scene().FindObjectsOfType<Insect>()) n += insect != nullptr;
    return n;
  }

  MemoryStore store;
  StoreScope storeScope{store};
  Runtime rt;
  LoadedAssets assets{rt, FileTextAssets::DefaultAssetsDirectory()};
  InputState& input = rt.loop().Get<InputState>();
  World* world = nullptr;

 private:
  // The pool holds as many parked items of each kind as stand on the tiles, and at least
  // kSpare, as a pool that has served a long game does: a fresh world grows it over its
  // first minutes (every kind's most at once on the ring, broken ones included).
  void FillPool() {
    Pool& pool = *Pool::active();
    for (const Ref<Item>& templ : world->items) {
      if (!templ) continue;
      const std::string& name = templ->gameObject().name;
      int standing = 0;
      for (const Ref<Tile>& tile : world->tiles)
        for (const Ref<Item>& item : tile->items)
          standing += item && item->gameObject().name == name;
      const auto parked = pool.data.find(name);
      int have = parked == pool.data.end() ? 0 : static_cast<int>(parked->second.size());
      std::vector<Item*> made;
      for (; have < std::max(standing, kSpare); ++have)
        made.push_back(pool.Get(templ.get(), &pool.transform()));
      for (Item* item : made) pool.Put(item);
    }
  }
  void Rechase() {
    for (const Ref<Enemy>& enemy : world->enemies)
      if (enemy && enemy->alive) enemy->Chase();
  }
  int frame_ = 0;
};

void BM_StandardWorld(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  StandardWorld w(scale);
  if (!w.playing() || !w.HudUp()) {
    state.SkipWithError("the player did not hatch, no enemies came, or the HUD is not up");
    return;
  }
  Stages stages;
  Stages::current = &stages;
  w.rt.loop().SetStageProbe(&Stages::OnStage, &stages);
  const bool trace = std::getenv("BENCH_WORLD_SOURCES") != nullptr;
  if (trace)
    bench::AllocationSources::Start(&Stages::name);
  else
    bench::SetAllocationHook(&Stages::OnAllocation);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const double before = stages.Logic();
    const std::uint64_t counted = bench::AllocationCount();
    w.Frame();
    allocations += bench::AllocationCount() - counted;
    state.SetIterationTime(stages.Logic() - before);
  }
  bench::SetAllocationHook(nullptr);
  if (trace) {
    bench::AllocationSources::Stop();
    fmt::print(stderr, "allocations of BM_StandardWorld/{} by source:\n", scale);
    for (const auto& source : bench::AllocationSources::Summarise())
      fmt::print(stderr, "{:>6}  {:<22} {}\n", source.count, source.stage, source.function);
  }
  w.rt.loop().SetStageProbe(nullptr);
  Stages::current = nullptr;
  if (!w.playing()) state.SkipWithError("the player died during the run");

  const double frames = static_cast<double>(state.iterations());
  auto ms = [&](double seconds) { return benchmark::Counter(seconds * 1e3 / frames); };
  state.counters["fixed ms"] = ms(stages.In(FrameStage::FixedSteps));
  state.counters["update ms"] = ms(stages.In(FrameStage::Update));
  state.counters["calls+routines ms"] =
      ms(stages.In(FrameStage::Calls) + stages.In(FrameStage::Routines));
  state.counters["tweens ms"] = ms(stages.In(FrameStage::Tweens));
  state.counters["late ms"] = ms(stages.In(FrameStage::LateUpdate));
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  for (int s = 0; s < kStages; ++s)
    if (stages.allocations[s])
      state.counters[std::string("allocs in ") + FrameStageName(static_cast<FrameStage>(s))] =
          benchmark::Counter(static_cast<double>(stages.allocations[s]) / frames);
  state.counters["enemies"] = w.Enemies();
  state.counters["items"] = w.Items();
  state.counters["insects"] = w.Insects();
  state.counters["enemy icons"] = w.EnemyIcons();
  state.counters["arrows"] = w.MarksRunning();
  state.counters["render ms"] = ms(stages.In(FrameStage::Render));
  state.counters["tiles"] = static_cast<double>(w.world->tiles.size());
}
BENCHMARK(BM_StandardWorld)
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(1200)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hatch
