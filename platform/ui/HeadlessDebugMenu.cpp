/*
 * Keeps a list of the widgets drawn in the current frame and answers queries and clicks from it.
 * Every draw call goes through Record, which starts the list afresh when the frame number changes,
 * and the queries go through drawn, which hides a list from an earlier frame.
 */
#include "platform/ui/HeadlessDebugMenu.h"

#include "platform/time/Time.h"

namespace hatch {

bool HeadlessDebugMenu::Begin(std::string_view title, Vec2) {
  Record(DebugWidget::Kind::Window, title);
  return true;
}

bool HeadlessDebugMenu::Button(std::string_view label) {
  Record(DebugWidget::Kind::Button, label);
  // A click made in frame 7 is answered only in frame 8; if the button is not drawn then, the
  // click lapses.
  if (clickFrame_ < 0 || Time::frameCount() != clickFrame_ + 1 || label != click_) return false;
  // Used up at once, so a second button of the same label does not fire too.
  clickFrame_ = -1;
  return true;
}

void HeadlessDebugMenu::Text(std::string_view text) {
  Record(DebugWidget::Kind::Text, text);
}

std::span<const DebugWidget> HeadlessDebugMenu::drawn() const {
  if (frame_ != Time::frameCount()) return {};
  return std::span<const DebugWidget>(widgets_.data(), count_);
}

bool HeadlessDebugMenu::Shown(std::string_view title) const {
  return Find(DebugWidget::Kind::Window, title) != nullptr;
}

bool HeadlessDebugMenu::Shows(std::string_view text) const {
  return Find(DebugWidget::Kind::Button, text) || Find(DebugWidget::Kind::Text, text);
}

bool HeadlessDebugMenu::Click(std::string_view label) {
  if (!Find(DebugWidget::Kind::Button, label)) return false;
  click_.assign(label);
  clickFrame_ = Time::frameCount();
  return true;
}

void HeadlessDebugMenu::Record(DebugWidget::Kind kind, std::string_view text) {
  if (frame_ != Time::frameCount()) {
    frame_ = Time::frameCount();
    count_ = 0;
  }
  // Grows only past the largest frame so far; older entries are overwritten and their strings keep
  // their storage.
  if (count_ == widgets_.size()) widgets_.emplace_back();
  DebugWidget& widget = widgets_[count_++];
  widget.kind = kind;
  widget.text.assign(text);
  widget.sameLine = kind != DebugWidget::Kind::Window && sameLine_;
  sameLine_ = false;
}

const DebugWidget* HeadlessDebugMenu::Find(DebugWidget::Kind kind, std::string_view text) const {
  for (const DebugWidget& widget : drawn())
    if (widget.kind == kind && widget.text == text) return &widget;
  return nullptr;
}

}  // namespace hatch
