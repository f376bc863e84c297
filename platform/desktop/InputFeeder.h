#pragma once
// Turns SDL events into the frame's input state: pixels of the drawable with the origin at
// the bottom-left, touches by finger, keys by their lower-case SDL names.
#include <string>

union SDL_Event;

namespace hatch {

class InputState;

struct ScreenMapping {
  int windowWidth = 1, windowHeight = 1;      // points, as SDL reports the mouse
  int drawableWidth = 1, drawableHeight = 1;  // pixels
};

// The key's name as the game reads it: "a", "space", "escape", "keypad +".
std::string KeyName(int sdlKeycode);

void FeedEvent(InputState& input, const SDL_Event& event, const ScreenMapping& screen);

}  // namespace hatch
