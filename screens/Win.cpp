#include "screens/Win.h"

namespace hatch {

HATCH_REGISTER(Win, [](auto& f) {
  f("reward", &Win::reward)("factor", &Win::factor)("select", &Win::select)("more", &Win::more)(
      "next", &Win::next)("factorLabels", &Win::factorLabels);
})

void Win::Show() {
  Panel::Show();
}
void Win::Hide() {
  Panel::Hide();
}
void Win::LateUpdate() {}

}  // namespace hatch
