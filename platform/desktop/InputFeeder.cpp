/*
 * Translates one SDL event at a time into calls on InputState. FeedEvent picks the call by event
 * type, after the helpers have turned mouse and finger positions into bottom-left drawable pixels
 * and key codes into lower-case names. Nothing is kept between events; the caller supplies the
 * current window and drawable sizes with each one.
 */
#include "platform/desktop/InputFeeder.h"

#include <SDL.h>

#include <cctype>

#include "platform/input/InputState.h"

namespace hatch {
namespace {

// Scales points to pixels, then flips y. With a 400x800 window on an 800x1600 drawable, the mouse
// at (100, 200) becomes (200, 1600 - 400) = (200, 1200). The window sizes are divisors and must
// not be zero.
Vec2 MousePixels(int x, int y, const ScreenMapping& s) {
  const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth);
  const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight);
  return {static_cast<float>(x) * sx,
          static_cast<float>(s.drawableHeight) - static_cast<float>(y) * sy};
}

// SDL gives fingers in 0..1 of the window, top-left origin.
Vec2 FingerPixels(float x, float y, const ScreenMapping& s) {
  return {x * static_cast<float>(s.drawableWidth),
          (1.f - y) * static_cast<float>(s.drawableHeight)};
}

// SDL counts middle before right; here right is 1 and middle 2. Other buttons give -1, which
// FeedEvent drops.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

std::string KeyName(int sdlKeycode) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // names, hence the cast to unsigned.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void FeedEvent(InputState& input, const SDL_Event& event, const ScreenMapping& screen) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      input.SetMousePosition(MousePixels(event.motion.x, event.motion.y, screen));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Moved first, so the press or release counts at its own position even if no motion event
      // came before it.
      input.SetMousePosition(MousePixels(event.button.x, event.button.y, screen));
      if (const int button = MouseButton(event.button.button); button >= 0)
        input.SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
      input.TouchDown(event.tfinger.fingerId,
                      FingerPixels(event.tfinger.x, event.tfinger.y, screen));
      break;
    case SDL_FINGERMOTION:
      input.TouchMove(event.tfinger.fingerId,
                      FingerPixels(event.tfinger.x, event.tfinger.y, screen));
      break;
    case SDL_FINGERUP:
      input.TouchUp(event.tfinger.fingerId, FingerPixels(event.tfinger.x, event.tfinger.y, screen));
      break;
    case SDL_KEYDOWN:
      // SDL repeats key-down events while a key is held; only the first is passed on as a press.
      if (!event.key.repeat) input.KeyDown(KeyName(event.key.keysym.sym));
      break;
    case SDL_KEYUP:
      input.KeyUp(KeyName(event.key.keysym.sym));
      break;
    default:
      break;
  }
}

}  // namespace hatch
