#pragma once
// The desktop player's DebugMenu: Dear ImGui windows in the developer overlay's frame, which
// the host opens before the game's step and draws after the game's UI. Widgets called outside
// that frame (no overlay, a failed start) draw nothing and report no clicks. Its windows'
// text and spacing grow with the window's width, so the panel reads and taps on a phone size.
#include <array>

#include "platform/desktop/DevOverlay.h"
#include "platform/ui/DebugMenu.h"

namespace hatch {

class ImGuiDebugMenu final : public DebugMenu {
 public:
  explicit ImGuiDebugMenu(const DevOverlay& overlay) : overlay_(overlay) {}

  bool Begin(std::string_view title, Vec2 anchor = {0.f, 0.f}) override;
  bool Button(std::string_view label) override;
  void Text(std::string_view text) override;
  void SameLine() override;
  void End() override;

 private:
  // `text` with a terminating zero, in a buffer reused by the next call.
  const char* Terminated(std::string_view text);

  const DevOverlay& overlay_;
  std::array<char, 256> buffer_{};
  int pushedStyles_ = 0;  // style changes of the open window, undone by End
};

}  // namespace hatch
