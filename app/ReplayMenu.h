#pragma once
// The debug panel in a recording. A press in the panel reaches the game as a button reporting
// its click (DebugMenu::Button), never as input the game reads, so the recording keeps the
// clicks themselves: MenuRecorder wraps the menu in use and notes each click it reports;
// MenuReplayer stands in for a menu on the replay and reports the recorded clicks again, each
// on its frame, to the window and button that had it.
//
//   MenuRecorder recorder;                  // installed until destroyed
//   ... a frame ...
//   std::vector<MenuClick> clicks = recorder.Take();
//
//   MenuReplayer replayer;                  // installed until destroyed
//   replayer.SetClicks(clicks);             // before the frame they were made in
//   ... the frame: Button("+10000 money") in the window "Cheats" reports true ...
#include <string>
#include <vector>

#include "platform/ui/DebugMenu.h"

namespace hatch {

struct MenuClick {
  std::string window, button;
  bool operator==(const MenuClick&) const = default;
};

// Passes every widget on to the menu installed before it, and keeps the clicks that one reports.
class MenuRecorder final : public DebugMenu {
 public:
  MenuRecorder();
  MenuRecorder(const MenuRecorder&) = delete;
  MenuRecorder& operator=(const MenuRecorder&) = delete;

  // The clicks since the last Take, in the order they were reported.
  std::vector<MenuClick> Take();

  bool Begin(std::string_view title, Vec2 anchor) override;
  bool Button(std::string_view label) override;
  void Text(std::string_view text) override { inner_.Text(text); }
  void SameLine() override { inner_.SameLine(); }
  void End() override { inner_.End(); }

 private:
  DebugMenu& inner_;
  std::string window_;
  std::vector<MenuClick> clicks_;
  DebugMenuScope scope_{*this};  // last: installed once the rest is ready
};

// Shows nothing, and reports the clicks it was given for the frame in progress.
class MenuReplayer final : public DebugMenu {
 public:
  MenuReplayer() = default;
  MenuReplayer(const MenuReplayer&) = delete;
  MenuReplayer& operator=(const MenuReplayer&) = delete;

  // The clicks of the next frame; a click its frame does not draw a button for is lost, as
  // the recorded one could not have been made.
  void SetClicks(std::vector<MenuClick> clicks) { clicks_ = std::move(clicks); }

  bool Begin(std::string_view title, Vec2 anchor) override;
  bool Button(std::string_view label) override;
  void Text(std::string_view) override {}
  void SameLine() override {}
  void End() override {}

 private:
  std::string window_;
  std::vector<MenuClick> clicks_;
  DebugMenuScope scope_{*this};
};

}  // namespace hatch
