/*
 * Brings up SDL's video subsystem, one window and a GL context, and takes them down in reverse.
 * Open tries desktop GL first and GLES second through CreateContext, and the dialect that worked
 * is kept for the shaders. The sizes and Swap need a window, so they come after a successful Open.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <fmt/format.h>
#include <stdlib.h>

#include "platform/desktop/GlDriverPins.h"
#include "platform/log/Log.h"

namespace hatch {

bool UseOffscreenWhenThereIsNoDisplay() {
  // Presence counts, not content: a variable set to an empty string still keeps the offscreen
  // driver from being chosen.
  if (getenv("SDL_VIDEODRIVER") || getenv("DISPLAY") || getenv("WAYLAND_DISPLAY")) return false;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return true;
}

// The context goes before its window and the subsystem last; the checks let a half-finished Open
// be torn down too.
DesktopWindow::~DesktopWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(int width, int height, const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(fmt::format("SDL video init failed: {}", SDL_GetError()));
    return false;
  }
  // Set before the context attempts, so the destructor balances the init even when they fail.
  sdlStarted_ = true;
  for (ShaderDialect dialect : {ShaderDialect::Gl33, ShaderDialect::Gles30}) {
    if (CreateContext(dialect, width, height)) {
      dialect_ = dialect;
      PinGlDrivers();
      SDL_SetWindowTitle(window_, title.c_str());
      // Vsync paces the loop at the display's rate (60 on the phones we target); a driver
      // without it (offscreen) runs unpaced, which is what screenshots want.
      if (SDL_GL_SetSwapInterval(1) != 0) Log::Info(fmt::format("no vsync: {}", SDL_GetError()));
      return true;
    }
  }
  Log::Error(fmt::format("no GL 3.3 or GLES 3.0 context: {}", SDL_GetError()));
  return false;
}

bool DesktopWindow::CreateContext(ShaderDialect dialect, int width, int height) {
  const bool es = dialect == ShaderDialect::Gles30;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // A window left by a failed first attempt is used again for the second.
  if (!window_) {
    window_ =
        SDL_CreateWindow("Hatchling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  return true;
}

void DesktopWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

void DesktopWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace hatch
