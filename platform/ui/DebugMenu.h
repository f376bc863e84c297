#pragma once
// `DebugMenu`: immediate-mode widgets for developer panels, drawn over the game. A component
// builds its panel every frame it wants it shown, from its Update; a button reports true on
// the frame it was clicked. Nothing drawn in a frame is nothing shown. Call sites read like the
// panel they build:
//
//   DebugMenu& ui = DebugMenu::Current();
//   ui.Begin("Cheats", {0.5f, 0.5f});  // first placed with its centre at the screen's
//   if (ui.Button("+10000 money")) Money(10000);
//   ui.SameLine();
//   ui.Text(dayLabel);
//   ui.End();                           // always, whatever Begin returned
//
// Labels are the widgets' identities: unique within a window. The desktop player installs a
// Dear ImGui implementation; until something installs one, Current() is a HeadlessDebugMenu
// that shows nothing and is never clicked. Tests install their own HeadlessDebugMenu through
// DebugMenuScope to read what was drawn and to click its buttons. Main thread only.
#include <string_view>

#include "platform/math/Types.h"

namespace hatch {

class DebugMenu {
 public:
  virtual ~DebugMenu() = default;

  // Opens a window; `anchor` is where it first appears, as a fraction of the screen (0, 0
  // top-left to 1, 1 bottom-right), the window's same point placed there. False when the
  // window is collapsed: its widgets then draw nothing and report no clicks.
  virtual bool Begin(std::string_view title, Vec2 anchor = {0.f, 0.f}) = 0;
  // True on the frame the button was clicked.
  virtual bool Button(std::string_view label) = 0;
  virtual void Text(std::string_view text) = 0;
  // The next widget goes on the same row as the last.
  virtual void SameLine() = 0;
  virtual void End() = 0;

  // The menu in use; never null.
  static DebugMenu& Current();
  // Installs `menu` (null: the headless default). It must outlive its installation.
  static void SetCurrent(DebugMenu* menu);
};

// Installs a menu for its lifetime and restores the previous one after.
class DebugMenuScope {
 public:
  explicit DebugMenuScope(DebugMenu& menu);
  ~DebugMenuScope();
  DebugMenuScope(const DebugMenuScope&) = delete;
  DebugMenuScope& operator=(const DebugMenuScope&) = delete;

 private:
  DebugMenu* previous_;
};

}  // namespace hatch
