#pragma once

namespace hatch {

// Keeps the loaded GL driver libraries in memory until the process ends. Mesa's drivers (and
// libepoxy's dispatch tables) keep a few allocations to the end and are unloaded before a
// leak check runs, which would report them as "<unknown module>"; pinned, the reports name
// the driver, and the suppressions in GlDriverPins.cpp skip exactly those.
void PinGlDrivers();

}  // namespace hatch
