#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/desktop/CacheFiles.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/InputFeeder.h"
#include "platform/desktop/MixerOutput.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SpriteAtlas.h"
#include "platform/host/StartupStages.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderRegistry.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

// A frame longer than this (a breakpoint, a dragged window) counts as this long, so the
// game does not leap.
constexpr float kMaxFrame = 0.1f;

// Waits out the rest of the game's target frame time where vsync has not (no vsync, or a
// display faster than the target).
void Pace(Uint64 frameStart, double ticksPerSecond) {
  const int fps = Time::targetFrameRate();
  if (fps <= 0) return;
  const double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
  const double rest = 1.0 / fps - spent;
  if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
}

// Queues the scripted clicks' events due on `frame`, so they arrive as the mouse's do: the
// pointer moves there the frame before (a debug panel under it then takes the press), goes
// down, and comes up on the next frame.
void PushClicks(const std::vector<ScriptedClick>& clicks, int frame) {
  for (const ScriptedClick& click : clicks) {
    if (frame + 1 == click.frame) {
      SDL_Event move{};
      move.type = SDL_MOUSEMOTION;
      move.motion.x = click.x;
      move.motion.y = click.y;
      SDL_PushEvent(&move);
    }
    if (frame != click.frame && frame != click.frame + 1) continue;
    SDL_Event event{};
    event.type = frame == click.frame ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = frame == click.frame ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = click.x;
    event.button.y = click.y;
    SDL_PushEvent(&event);
  }
}

}  // namespace

std::unique_ptr<Host> MakeHost(Runtime& runtime) {
  const bool offscreen = UseOffscreenWhenThereIsNoDisplay();
  return std::make_unique<DesktopHost>(runtime, offscreen);
}

DesktopHost::DesktopHost(Runtime& runtime, bool offscreen)
    : runtime_(runtime), offscreen_(offscreen) {}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::Open(const HostConfig& config) {
  config_ = config;
  StartupStages& stages = StartupStages::Process();
  CacheFiles::SetFolder(config.cacheFolder);
  CacheFiles::SetBakedFolder(HATCH_BAKED_DIR);
  if (!window_.Open(config.width, config.height, "Hatchling")) return false;
  stages.Mark("window and GL");
  FontAtlas::Game();
  SpriteAtlas::Game();
  stages.Mark("atlases");
  if (!renderer_.Init(window_.dialect()) || !ui_.Init()) return false;
  icons_.Init();  // without it the creature pictures stay placeholders
  stages.Mark("shaders and textures");
  if (!overlay_.Init(window_.handle(), window_.glContext(), window_.dialect()))
    Log::Warning("developer overlay unavailable");
  debugMenuScope_.emplace(debugMenu_);
  stages.Mark("overlay");
  audio_ = std::make_unique<MixerOutput>(runtime_.loop(), config.sounds);
  stages.Mark("audio");
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  runtime_.loop().Get<ScreenState>().SetSize(width, height);
  open_ = true;
  return true;
}

int DesktopHost::Run(const HostRun& run) {
  if (!open_) {
    Log::Error("DesktopHost::Run before a successful Open");
    return 1;
  }
  FrameLoop& loop = runtime_.loop();
  InputState& input = loop.Get<InputState>();
  ScreenState& screenState = loop.Get<ScreenState>();
  RenderRegistry& registry = loop.Get<RenderRegistry>();
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  float delta = Runtime::kFrame;
  int code = 0;

  bool quit = false;
  for (int frame = 0; !quit && (run.frames < 0 || frame < run.frames); ++frame) {
    // Read every frame, so a resized window is followed before its events are mapped.
    ScreenMapping screen;
    window_.WindowSize(screen.windowWidth, screen.windowHeight);
    window_.DrawableSize(screen.drawableWidth, screen.drawableHeight);
    screenState.SetSize(screen.drawableWidth, screen.drawableHeight);
    input.BeginFrame();
    PushClicks(run.clicks, frame);
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat)
        physicsLines_ = !physicsLines_;
      if (!overlay_.HandleEvent(event)) FeedEvent(input, event, screen);
    }

    PhysicsWorld* physics = loop.Find<PhysicsWorld>();
    if (physics && physics->debugDraw() != physicsLines_) physics->SetDebugDraw(physicsLines_);
    // The first frame's parts are stages of the start.
    const auto mark = [first = !presented_](std::string_view stage) {
      if (first) StartupStages::Process().Mark(stage);
    };
    if (run.beforeStep) run.beforeStep();
    overlay_.BeginFrame();
    runtime_.Step(delta);
    if (run.afterStep && !run.afterStep()) quit = true;
    mark("first step");

    // Under an opaque cover (a world loading, the first frames) the scene would not show.
    RenderStats stats;
    if (!ui_.HidesScene(runtime_.scene(), screen.drawableWidth, screen.drawableHeight))
      stats =
          renderer_.Render(runtime_.scene(), registry, screen.drawableWidth, screen.drawableHeight,
                           physics && physicsLines_ ? &physics->DebugLines() : nullptr);
    mark("first scene draw");
    ui_.Render(runtime_.scene(), screen.drawableWidth, screen.drawableHeight);
    figures_.drawCalls = stats.drawCalls + ui_.drawCalls();
    figures_.triangles = stats.triangles + static_cast<std::size_t>(ui_.triangles());
    overlay_.Render(runtime_.scene(), figures_);
    mark("first UI and overlay");

    // Closing the window ends the run after this frame, which the screenshot then shows.
    const bool lastFrame = quit || frame + 1 == run.frames;
    if (lastFrame && !run.screenshot.empty() &&
        !WritePng(run.screenshot, screen.drawableWidth, screen.drawableHeight,
                  ReadPixels(screen.drawableWidth, screen.drawableHeight)))
      code = 1;
    window_.Swap();
    if (!presented_) {
      presented_ = true;
      StartupStages::Process().Mark("first frame presented");
      if (config_.stats) {
        fmt::print("{}\n", StartupStages::Process().Report());
        std::fflush(stdout);  // a bench reading the pipe times the start by it
      }
    }
    // After the present, so a frame is never held back by the pictures (each a draw of the
    // scene read back at once); nothing has stepped since their subjects were posed.
    icons_.Paint(runtime_.scene(), registry, renderer_, ui_);
    Pace(last, ticksPerSecond);

    const Uint64 now = SDL_GetPerformanceCounter();
    const float real = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    figures_.frameMs = real * 1000.f;
    delta = std::min(real, kMaxFrame);
    std::string line;
    if (config_.stats && frameStats_.Add(real, figures_.drawCalls, figures_.triangles, line))
      fmt::print("{}\n", line);
  }
  return code;
}

}  // namespace hatch
