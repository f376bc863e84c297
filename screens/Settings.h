#pragma once
// `Settings`: the settings panel (sound, vibration, shadows, zoom), opened from the HUD's gear; it
// pauses the game while open.
#include "screens/Panel.h"

namespace hatch {

class Settings : public Panel {
  HATCH_COMPONENT(Settings, Panel)
};

}  // namespace hatch
