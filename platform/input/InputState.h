#pragma once
// What the player did this frame: pointer, touches and keys. The host
// writes it before each frame (BeginFrame, then the events); the game reads it through
// Input. Pixels have their origin at the bottom-left corner of the screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/ButtonState.h"
#include "platform/input/InputWrite.h"
#include "platform/input/Touch.h"
#include "platform/time/FrameLoop.h"

namespace hatch {

class InputState final : public LoopService {
 public:
  static constexpr int kMouseButtons = 3;

  explicit InputState(FrameLoop&) {}

  // ---- writer: the host and tests ----
  // Clears the per-frame down/up flags, drops touches that ended last frame and marks
  // the rest stationary until they move.
  void BeginFrame();
  void SetMousePosition(Vec2 pixels);
  // 0 = left, 1 = right, 2 = middle; other buttons are ignored.
  void SetMouseButton(int button, bool down);
  // A finger already down keeps its touch; moves and releases of unknown fingers are
  // ignored. A finger lifted in the frame it went down shows Began, then Ended; one put
  // down again in the frame its touch ended starts a new touch after the ended one.
  void TouchDown(std::int64_t fingerId, Vec2 pixels);
  void TouchMove(std::int64_t fingerId, Vec2 pixels);
  void TouchUp(std::int64_t fingerId, Vec2 pixels);
  // Key names are SDL key names; letters compare without case ("r" = "R").
  void KeyDown(std::string_view name);
  void KeyUp(std::string_view name);
  // Makes the write `write` describes, as the calls above do.
  void Apply(const InputWrite& write);
  // Sees every write above as it is made (a recording); empty: none.
  void SetWriteObserver(std::function<void(const InputWrite&)> observer) {
    observer_ = std::move(observer);
  }

  // ---- reader ----
  Vec2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  // Touches in the order their fingers went down; an index out of range is a
  // programming error and stops the program.
  const Touch& GetTouch(int index) const;
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;

 private:
  struct Finger {
    Touch touch;
    Vec2 framePosition{0.f};  // where it was when the frame began
    bool releaseNextFrame = false;
  };
  Finger* FindFinger(std::int64_t fingerId);
  static void MoveFinger(Finger& f, Vec2 pixels);
  void Observe(InputWrite::Kind kind, Vec2 pixels = Vec2(0.f), std::int64_t id = 0,
               bool down = false, std::string_view key = {}) const;
  const ButtonState* FindKey(std::string_view name) const;
  static std::string KeyName(std::string_view name);

  Vec2 mousePosition_{0.f};
  std::array<ButtonState, kMouseButtons> mouse_;
  std::vector<Finger> fingers_;
  std::unordered_map<std::string, ButtonState> keys_;
  std::function<void(const InputWrite&)> observer_;
};

}  // namespace hatch
