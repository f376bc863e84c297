/*
 * Maps keys to zoom indices 0 to 2, handing the pressed one to the view and to the stored data.
 */
#include "app/playground/ZoomKeys.h"

#include <array>
#include <string_view>

#include "core/Data.h"
#include "hud/View.h"
#include "platform/input/Input.h"

namespace hatch {

HATCH_REGISTER(ZoomKeys, [](auto&) {})

void ZoomKeys::Update() {
  static constexpr std::array<std::string_view, 3> kKeys{"1", "2", "3"};
  for (int i = 0; i < static_cast<int>(kKeys.size()); ++i) {
    if (!Input::GetKeyDown(kKeys[i])) continue;
    if (View* view = View::active()) view->SetZoom(i, 0.5f);
    // Stored even when no view is active.
    Data::Set("Zoom", i);
  }
}

}  // namespace hatch
