#pragma once
// `View`: the camera rig. The rig follows a target; its child camera sits at an authored
// local offset (scaled by SetFactor) and takes its lens from the zoom table (SetZoom).
//
// Lens tweens belong to the Camera component, so SetZoom kills only those; camera moves and
// the shake belong to the camera's transform; turns and the orbit to the rig's transform.
// Every tween here runs in real time except the shake; the follow and the turn run on game
// time. The rig's own tweens end with it; a camera move belongs to whoever asked for it,
// as its callback is theirs.
//
//   View::active()->SetTarget(viewTarget);
//   View::active()->SetFactor(zoomFactor, 0.5f);
#include <functional>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace hatch {

class View : public Component {
  HATCH_COMPONENT(View, Component)

 public:
  // The scene's rig; found on first use and again whenever the cached one is gone.
  static View* active();

  Ref<Camera> cam;
  Ref<Transform> move;  // followed; none: no following
  float moveTime = 0.25f;
  Ref<Transform> look;  // turned towards; none: no turning
  float lookTime = 0.5f;
  std::vector<int> zooms{18, 20, 22};  // field of view, or orthographic size, by zoom index
  Vec3 moveVelocity{0.f};
  Vec3 lookVelocity{0.f};
  Vec3 forward{0.f};  // the last wanted facing, horizontal
  Vec3 startPosition{0.f};

  // Follows `target` (may be null), jumping to it at once.
  void SetTarget(Transform* target);
  // An index outside the table is logged and clamped into it. Duration 0 applies at once.
  void SetZoom(int index, float duration);
  void SetFactor(float factor, float duration, std::function<void()> onComplete = {});
  void BossFight(Transform* boss, float shift, float duration,
                 std::function<void()> onComplete = {});
  void BossDied(float duration);
  // The camera stays where the boss fight put it.
  void BossWin(float duration);
  void LookForward(float duration);
  void Orbit(float duration);
  void Shake();

  void Awake() override;
  // Late, so the rig reads where its targets ended up this frame.
  void LateUpdate() override;

 private:
  void MoveCamera(const Vec3& localPosition, float duration, std::function<void()> onComplete);
  void Follow(float deltaTime);
  void Turn(float deltaTime);
};

}  // namespace hatch
