#pragma once
// `Mark`: the off-screen arrow of one enemy. Once shown it follows its enemy every frame:
// while the enemy's screen point (raised by 125 px, and taken no farther than 30 units from
// the player) lies inside the padded screen rectangle nothing is drawn; outside it the arrow
// sits at the rectangle's edge, turned smoothly toward the enemy, pulsing.
//
//   mark->Show(enemy);  // a second Show only changes the target
//   mark->Hide();
#include "platform/math/Types.h"
#include "platform/scene/Transform.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

namespace hatch {

class Enemy;

class Mark : public Behaviour {
  HATCH_COMPONENT(Mark, Behaviour)

 public:
  Ref<Canvas> canvas;  // shown only while the arrow is drawn
  Ref<Transform> arrow;
  Ref<Enemy> target;
  float paddingLeft = 100.f, paddingRight = 100.f, paddingTop = 100.f, paddingBottom = 300.f;
  // Screen pixels, taken on creation: x, y of the lower-left corner, then width, height.
  Vec4 rect{0.f};
  Vec3 center{0.f};
  Vec3 angles{0.f};
  Vec3 point{0.f};
  float angleTarget = 0.f;
  float angleVelocity = 0.f;

  // Points at `enemy`; starts the arrow and its pulse unless it already runs.
  void Show(Enemy& enemy);
  // Stops the arrow: canvas off, pulse killed, scale 1.
  void Hide();
  bool running() const { return enabled(); }

  void Awake() override;
  void Update() override;

 private:
  // Whether a screen point lies in `rect` (left and bottom edges included).
  bool Inside(const Vec3& screen) const;

  Tween pulse_;  // the endless scale pulse while running
};

}  // namespace hatch
