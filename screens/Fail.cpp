#include "screens/Fail.h"

namespace hatch {

HATCH_REGISTER(Fail,
               [](auto& f) { f("revive", &Fail::revive)("no", &Fail::no)("retry", &Fail::retry); })

void Fail::Show() {
  Panel::Show();
}
void Fail::Hide() {
  Panel::Hide();
}

}  // namespace hatch
