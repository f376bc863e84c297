/*
 * Awake swaps the Game's leading world templates for winter ones when IsWinter accepts the
 * device's date.
 */
#include "core/Season.h"

#include <algorithm>

#include "core/Game.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "world/World.h"

namespace hatch {

HATCH_REGISTER(Season, [](auto& f) {
  f("winterTemplates", &Season::winterTemplates)("firstDay", &Season::firstDay)("lastDay",
                                                                                &Season::lastDay);
})

bool Season::IsWinter() const {
  const LocalTime now = Device::Current().clock->Now();
  // Both days count: with 20 and 31, 20 December passes and 1 January fails on the month.
  return now.month == 12 && now.day >= firstDay && now.day <= lastDay;
}

void Season::Awake() {
  if (!IsWinter()) return;
  Game* game = Game::active();
  if (!game) {
    Log::Warning("Season: no Game in the scene to dress for winter; put Season beside Game.");
    return;
  }
  // Surplus entries in the longer list are ignored, and a null winter entry keeps the Game's own
  // template.
  const size_t n = std::min(winterTemplates.size(), game->worldTemplates.size());
  for (size_t i = 0; i < n; ++i)
    if (winterTemplates[i]) game->worldTemplates[i] = winterTemplates[i];
}

}  // namespace hatch
