/*
 * Holds the one installed menu pointer and falls back to a headless menu while it is null.
 */
#include "platform/ui/DebugMenu.h"

#include "platform/ui/HeadlessDebugMenu.h"

namespace hatch {
namespace {

DebugMenu*& Installed() {
  static DebugMenu* menu = nullptr;
  return menu;
}

}  // namespace

DebugMenu& DebugMenu::Current() {
  static HeadlessDebugMenu fallback;
  DebugMenu* menu = Installed();
  return menu ? *menu : fallback;
}

void DebugMenu::SetCurrent(DebugMenu* menu) {
  Installed() = menu;
}

DebugMenuScope::DebugMenuScope(DebugMenu& menu) : previous_(Installed()) {
  DebugMenu::SetCurrent(&menu);
}

// Nested scopes must end in reverse order, since each puts back the pointer it found.
DebugMenuScope::~DebugMenuScope() {
  DebugMenu::SetCurrent(previous_);
}

}  // namespace hatch
