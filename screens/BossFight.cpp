#include "screens/BossFight.h"

namespace hatch {

HATCH_REGISTER(BossFight, [](auto& f) {
  f("title", &BossFight::title)("timer", &BossFight::timer)("timerImage", &BossFight::timerImage);
})

void BossFight::Show() {
  Panel::Show();
}
void BossFight::Hide() {
  Panel::Hide();
}
void BossFight::Update() {}

}  // namespace hatch
