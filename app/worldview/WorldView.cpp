#include "app/worldview/WorldView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Data.h"
#include "core/Game.h"
#include "creatures/Player.h"
#include "hud/Control.h"
#include "hud/View.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Time.h"
#include "screens/Upgrade.h"

namespace hatch {

HATCH_REGISTER(WorldView, [](auto& f) {
  f("lapTime", &WorldView::lapTime)("deflection", &WorldView::deflection)("lift", &WorldView::lift);
})

namespace {

constexpr std::int64_t kFinger = 7;  // any id the real touch screen will not use at once

}  // namespace

void WorldView::Start() {
  StartRoutine(PressPlay());
}

Routine WorldView::PressPlay() {
  // The button takes presses once the upgrade screen has popped it in.
  co_await Until([] {
    const Game* game = Game::active();
    return game && game->upgrade && game->upgrade->enabled();
  });
  Game::active()->upgrade->Play();
}

void WorldView::Update() {
  Game* game = Game::active();
  const Player* player = game ? game->player.get() : nullptr;
  Control* stick = Control::active();
  if (!player || !player->enabled() || !stick) return;
  InputState& input = Input::state();
  if (!walking_) {
    walking_ = true;
    const Vec3 centre = Control::center();
    finger_ = Vec2(centre.x, centre.y * 0.5f);
    input.TouchDown(kFinger, finger_);
    // The rig's offset is raised once, so every zoom the player asks for later stays high.
    if (View* view = View::active()) {
      view->startPosition *= lift;
      view->SetFactor(player->zoomFactor(), 1.f);
    }
    return;
  }
  // The knob goes round the base once a lap; the player follows the knob's bearing.
  const float turn = 2.f * std::numbers::pi_v<float> * Time::time() / lapTime;
  const float canvasPerPixel = stick->ScreenToCanvas(Control::center() + Vec3(1.f, 0.f, 0.f)).x;
  const float pixels = stick->radius * deflection / std::max(canvasPerPixel, 1e-6f);
  input.TouchMove(kFinger, finger_ + Vec2(std::cos(turn), std::sin(turn)) * pixels);
}

bool ShowWorld(int index) {
  GameObject* view = Templates::Get("worldview/worldview");
  if (!view) {
    Log::Error("no worldview/worldview template: the world view cannot start");
    return false;
  }
  Data::SetWorld(index);
  // The view's player has seen this world's rating prompt: nothing pops over the world.
  Data::SetRateShowed(index);
  Instantiate(*view);
  return true;
}

}  // namespace hatch
