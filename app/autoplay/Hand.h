#pragma once
// `Hand`: the bot's one finger on the screen. A press goes down at a point for one frame and
// comes up the next; steering puts the finger down at a resting point and drags it towards
// the wanted bearing as far as the touch stick's rim, so the stick reads that bearing at full
// deflection. Anything but steering lifts a steering finger first. Feed it once a frame,
// after the input's BeginFrame and before the frame runs.
//
//   Hand hand(input);
//   hand.Steer(Vec2(0.f, 1.f));  // screen up: the player heads for world +Z
//   hand.Press(point);           // went down now; comes up on the next Apply
#include <cstdint>

#include "platform/input/InputState.h"
#include "platform/math/Types.h"

namespace hatch {

class Hand {
 public:
  explicit Hand(InputState& input) : input_(input) {}

  // Each returns false when the finger was busy this frame (a press coming up, a steering
  // finger being lifted): ask again next frame.
  bool Press(Vec2 at);
  // `direction` on the screen (x right, y up); zero holds the finger still.
  bool Steer(Vec2 direction);
  // Lifts the finger when it is down.
  void Rest();
  // Ends a press that went down last frame; call first thing every frame.
  void Apply();

  bool down() const { return down_; }
  int presses() const { return presses_; }

 private:
  void Lift();
  // Where steering puts the finger down, and how far it drags from there, in pixels.
  static Vec2 RestPoint();
  static float Reach();

  static constexpr std::int64_t kFinger = 11;
  InputState& input_;
  Vec2 at_{0.f};
  bool down_ = false;
  bool steering_ = false;
  bool releasePending_ = false;
  bool busy_ = false;  // the finger moved this frame already
  int presses_ = 0;
};

}  // namespace hatch
