#pragma once
// `HeadlessDebugMenu`: a DebugMenu that draws nothing and remembers what was drawn in the
// current frame (Time::frameCount()), for tests and for hosts without a window. A test clicks
// a button it can see; the click lands on the next frame, as a player's would.
//
//   HeadlessDebugMenu menu;
//   DebugMenuScope scope(menu);
//   Frame();
//   ASSERT_TRUE(menu.Click("+10000 money"));  // drawn this frame
//   Frame();                                  // Button("+10000 money") returns true
//   EXPECT_TRUE(menu.Shows("Creative off"));
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/DebugMenu.h"

namespace hatch {

struct DebugWidget {
  enum class Kind { Window, Button, Text };
  Kind kind = Kind::Text;
  std::string text;       // the window's title, the button's label or the text
  bool sameLine = false;  // on the row of the widget before
};

class HeadlessDebugMenu final : public DebugMenu {
 public:
  bool Begin(std::string_view title, Vec2 anchor = {0.f, 0.f}) override;
  bool Button(std::string_view label) override;
  void Text(std::string_view text) override;
  void SameLine() override { sameLine_ = true; }
  void End() override {}

  // Everything drawn in the current frame, in order; empty when nothing was.
  std::span<const DebugWidget> drawn() const;
  // Whether a window of this title was opened in the current frame.
  bool Shown(std::string_view title) const;
  // Whether a button or a text reading exactly `text` was drawn in the current frame.
  bool Shows(std::string_view text) const;
  // Clicks, on the next frame, the button of this label drawn in the current frame; false,
  // and no click, when none was.
  bool Click(std::string_view label);

 private:
  void Record(DebugWidget::Kind kind, std::string_view text);
  const DebugWidget* Find(DebugWidget::Kind kind, std::string_view text) const;

  // Reused from frame to frame: the first `count_` entries are the current frame's.
  std::vector<DebugWidget> widgets_;
  std::size_t count_ = 0;
  std::int64_t frame_ = -1;
  bool sameLine_ = false;
  std::string click_;
  std::int64_t clickFrame_ = -1;
};

}  // namespace hatch
