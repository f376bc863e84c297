/*
 * Each frame turns one enemy's world position into a screen point and decides from it whether an
 * arrow is drawn and where. The padded rectangle and the screen centre are measured once on
 * waking, and later placement relies on them. Showing enables the component so that the per-frame
 * update runs; hiding disables it. The update itself hides the arrow once the enemy or the active
 * player is gone, and it then stays off until Show is called again.
 */
#include "hud/Mark.h"

#include <algorithm>

#include "core/Game.h"
#include "creatures/Enemy.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "platform/input/Screen.h"
#include "platform/math/Angles.h"
#include "platform/math/SmoothDamp.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace hatch {

namespace {
constexpr float kReach = 30.f;      // farther enemies are pointed at through this distance
constexpr float kRaise = 125.f;     // pixels: the point sits above the enemy's feet
constexpr float kSmoothing = 0.1f;  // seconds for the arrow to turn
const Vec3 kScreenUp{0.f, 1.f, 0.f};
const Vec3 kScreenNormal{0.f, 0.f, 1.f};
}  // namespace

HATCH_REGISTER(Mark, [](auto& f) {
  f("canvas", &Mark::canvas)("arrow", &Mark::arrow)("paddingLeft", &Mark::paddingLeft)(
      "paddingRight", &Mark::paddingRight)("paddingTop", &Mark::paddingTop)("paddingBottom",
                                                                            &Mark::paddingBottom);
})

void Mark::Awake() {
  const Vec2 screen = Screen::size();
  center = Vec3(screen.x * 0.5f, screen.y * 0.5f, 0.f);
  // With the default paddings a 1080 by 1920 screen gives 100, 300, 880, 1520: x from 100 to 980,
  // y from 300 to 1820.
  rect = Vec4(paddingLeft, paddingBottom, screen.x - paddingLeft - paddingRight,
              screen.y - paddingBottom - paddingTop);
  if (arrow) angles = arrow->localEulerAngles();
  Hide();
}

void Mark::Show(Enemy& enemy) {
  target = &enemy;
  // The target is already replaced here; going on would start a second endless pulse on the same
  // scale.
  if (running()) return;
  SetEnabled(true);
  if (canvas) canvas->SetEnabled(true);
  pulse_ = Tweens::Scale(transform(), 1.25f, 0.25f)
               .SetEase(Ease::InOutSine)
               .SetLoops(-1, LoopType::Yoyo);
}

void Mark::Hide() {
  SetEnabled(false);
  if (canvas) canvas->SetEnabled(false);
  pulse_.Kill();
  // A pulse killed midway leaves the scale somewhere between 1 and 1.25.
  transform().SetLocalScale(Vec3(1.f));
}

bool Mark::Inside(const Vec3& screen) const {
  return screen.x >= rect.x && screen.x < rect.x + rect.z && screen.y >= rect.y &&
         screen.y < rect.y + rect.w;
}

void Mark::Update() {
  const Enemy* enemy = target.get();
  const Player* player = Game::ActivePlayer();
  if (!enemy || !player) {
    Hide();
    return;
  }
  const Camera* camera = Camera::main();
  if (!camera) return;

  const Vec3 from = player->transform().position();
  Vec3 d = enemy->transform().position() - from;
  // An enemy 50 units away is projected as if 30 away in the same direction. A zero offset is not
  // beyond the reach, so it is not normalised.
  if (glm::dot(d, d) > kReach * kReach) d = glm::normalize(d) * kReach;
  const Vec3 p = camera->WorldToScreenPoint(from + d);
  point = Vec3(p.x, p.y + kRaise, p.z);
  if (Inside(point)) {
    if (canvas) canvas->SetEnabled(false);
    angleTarget = 180.f;
    return;
  }
  if (canvas) canvas->SetEnabled(true);

  // Positive while the enemy is left of the centre: the arrow turns counter-clockwise.
  angleTarget = SignedAngle(kScreenUp, point - center, kScreenNormal);
  // Clamped only after the angle is taken: the direction must come from the real point, not from
  // the edge where the arrow sits.
  point.x = std::clamp(point.x, rect.x, rect.x + rect.z);
  point.y = std::clamp(point.y, rect.y, rect.y + rect.w);

  angles.z = SmoothDampAngle(angles.z, angleTarget, angleVelocity, kSmoothing, kUnlimitedSpeed,
                             Time::deltaTime());
  if (arrow) arrow->SetLocalEulerAngles(angles);

  // Unwired, the point maps 1:1 from the screen centre, as the stick's canvas does.
  const Control* control = Control::active();
  transform().SetLocalPosition(control ? control->ScreenToCanvas(point)
                                       : point - Control::center());
}

}  // namespace hatch
