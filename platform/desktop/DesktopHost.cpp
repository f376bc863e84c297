#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DevOverlay.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/InputFeeder.h"
#include "platform/desktop/MixerOutput.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/input/InputState.h"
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

}  // namespace

int RunDesktop(Runtime& runtime, const DesktopConfig& config) {
  DesktopWindow window;
  if (!window.Open(config.width, config.height, "Hatchling")) return 1;
  SceneRenderer renderer;
  if (!renderer.Init(window.dialect())) return 1;
  UiRenderer ui;
  if (!ui.Init()) return 1;
  DevOverlay overlay;
  if (!overlay.Init(window.handle(), window.glContext(), window.dialect()))
    Log::Warning("developer overlay unavailable");
  // No sound device is no reason not to play.
  MixerOutput audio(runtime.loop(), config.sounds);

  FrameLoop& loop = runtime.loop();
  InputState& input = loop.Get<InputState>();
  RenderRegistry& registry = loop.Get<RenderRegistry>();
  bool physicsLines = false;
  FrameStats frameStats;
  OverlayFigures figures;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  float delta = Runtime::kFrame;
  int code = 0;

  bool quit = false;
  for (int frame = 0; !quit && (config.frames < 0 || frame < config.frames); ++frame) {
    ScreenMapping screen;
    window.WindowSize(screen.windowWidth, screen.windowHeight);
    window.DrawableSize(screen.drawableWidth, screen.drawableHeight);
    input.BeginFrame();
    input.SetScreenSize(screen.drawableWidth, screen.drawableHeight);
    registry.screenWidth = screen.drawableWidth;
    registry.screenHeight = screen.drawableHeight;
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat)
        physicsLines = !physicsLines;
      if (!overlay.HandleEvent(event)) FeedEvent(input, event, screen);
    }

    PhysicsWorld* physics = loop.Find<PhysicsWorld>();
    if (physics && physics->debugDraw() != physicsLines) physics->SetDebugDraw(physicsLines);
    runtime.Step(delta);

    const RenderStats stats =
        renderer.Render(runtime.scene(), registry, screen.drawableWidth, screen.drawableHeight,
                        physics && physicsLines ? &physics->DebugLines() : nullptr);
    ui.Render(runtime.scene(), screen.drawableWidth, screen.drawableHeight);
    figures.drawCalls = stats.drawCalls + ui.drawCalls();
    figures.triangles = stats.triangles + static_cast<std::size_t>(ui.triangles());
    overlay.Render(runtime.scene(), figures);

    // Closing the window ends the run after this frame, which the screenshot then shows.
    const bool lastFrame = quit || frame + 1 == config.frames;
    if (lastFrame && !config.screenshot.empty() &&
        !WritePng(config.screenshot, screen.drawableWidth, screen.drawableHeight,
                  ReadPixels(screen.drawableWidth, screen.drawableHeight)))
      code = 1;
    window.Swap();
    Pace(last, ticksPerSecond);

    const Uint64 now = SDL_GetPerformanceCounter();
    const float real = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    figures.frameMs = real * 1000.f;
    delta = std::min(real, kMaxFrame);
    std::string line;
    if (config.stats && frameStats.Add(real, figures.drawCalls, figures.triangles, line))
      fmt::print("{}\n", line);
  }
  return code;
}

}  // namespace hatch
