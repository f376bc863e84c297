#pragma once

namespace hatch {

// Held / went down / went up of one mouse button or key, as a frame sees it. A release
// that arrives in the same frame as its press is held over to the next frame, so a quick
// tap shows both its press and its release.
class ButtonState {
 public:
  void BeginFrame();
  void Press();
  void Release();

  bool held() const { return held_; }
  bool down() const { return down_; }
  bool up() const { return up_; }

 private:
  bool held_ = false, down_ = false, up_ = false;
  bool releaseNextFrame_ = false;
};

}  // namespace hatch
