#pragma once
// The size of the screen the game draws on, in pixels: one value that the host writes and
// that input, UI layout and rendering read. The desktop host gives it the window's drawable
// size before the scene loads and again whenever the window is resized; headless hosts and
// tests keep the 1080 × 1920 reference or set their own.
//
//   ScreenState& screen = loop.Get<ScreenState>();
//   screen.SetSize(720, 1280);       // the host
//   const Vec2 half = Screen::size() * 0.5f;
//   if (Screen::version() != laidOutFor) Relayout();  // a size change since the last look
#include "platform/math/Types.h"
#include "platform/time/FrameLoop.h"

namespace hatch {

class ScreenState final : public LoopService {
 public:
  // Phones are authored portrait at this size.
  static constexpr int kReferenceWidth = 1080, kReferenceHeight = 1920;

  explicit ScreenState(FrameLoop&) {}

  // Sizes below 1 pixel are rejected (logged) and the previous size is kept; setting the
  // size it already has is no change.
  void SetSize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return Vec2(static_cast<float>(width_), static_cast<float>(height_)); }
  // Goes up by one with every change of size.
  int version() const { return version_; }

 private:
  int width_ = kReferenceWidth, height_ = kReferenceHeight;
  int version_ = 0;
};

// The running loop's screen; with no loop running, the reference size at version 0.
namespace Screen {
int width();
int height();
Vec2 size();
int version();
}  // namespace Screen

}  // namespace hatch
