#include "screens/GemStore.h"

namespace hatch {

HATCH_REGISTER(GemStore, [](auto& f) { f("amount20", &GemStore::amount20); })

void GemStore::Show() {
  Panel::Show();
}
void GemStore::Hide() {
  Panel::Hide();
}

}  // namespace hatch
