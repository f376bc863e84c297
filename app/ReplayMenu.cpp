/*
 * Carries debug-panel clicks from a recorded run into its replay. Both menus remember the title
 * last given to Begin, because Button receives only a label and a click is matched by window and
 * label together.
 */
#include "app/ReplayMenu.h"

#include <algorithm>
#include <utility>

namespace hatch {

MenuRecorder::MenuRecorder() : inner_(DebugMenu::Current()) {}

std::vector<MenuClick> MenuRecorder::Take() {
  return std::exchange(clicks_, {});
}

bool MenuRecorder::Begin(std::string_view title, Vec2 anchor) {
  window_.assign(title);
  return inner_.Begin(title, anchor);
}

bool MenuRecorder::Button(std::string_view label) {
  const bool clicked = inner_.Button(label);
  if (clicked) clicks_.push_back({window_, std::string(label)});
  return clicked;
}

bool MenuReplayer::Begin(std::string_view title, Vec2) {
  window_.assign(title);
  return true;
}

bool MenuReplayer::Button(std::string_view label) {
  const auto click = std::find_if(clicks_.begin(), clicks_.end(), [&](const MenuClick& c) {
    return c.window == window_ && c.button == label;
  });
  if (click == clicks_.end()) return false;
  // Each click is used up: one recorded click answers one Button call, two answer two.
  clicks_.erase(click);
  return true;
}

}  // namespace hatch
