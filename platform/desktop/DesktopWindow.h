#pragma once
// The SDL window and its GL context: GL 3.3 core, or GLES 3.0 where only that is offered.
// With SDL_VIDEODRIVER=offscreen it renders through EGL without a display.
#include <string>

#include "platform/desktop/ShaderSource.h"

struct SDL_Window;

namespace hatch {

class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // A resizable, high-DPI window of `width` × `height` points; false (logged) on failure.
  bool Open(int width, int height, const std::string& title);
  void Swap();

  // Pixels drawn, which exceed the window's points on high-DPI screens.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  ShaderDialect dialect() const { return dialect_; }
  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }

 private:
  bool CreateContext(ShaderDialect dialect, int width, int height);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  ShaderDialect dialect_ = ShaderDialect::Gl33;
  bool sdlStarted_ = false;
};

// With no display to open a window on (no X11 or Wayland, no SDL_VIDEODRIVER chosen), picks
// SDL's offscreen driver and says so; call before Open.
bool UseOffscreenWhenThereIsNoDisplay();

}  // namespace hatch
