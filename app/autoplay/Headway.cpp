#include "app/autoplay/Headway.h"

#include <algorithm>

namespace hatch {

bool Headway::Note(const Sight& seen, float now) {
  bool progress = !started_ || seen.screen != screen_ || seen.world != world_;
  if (!started_ || seen.world != world_ || seen.screen == SeenScreen::Upgrade) {
    bestLevel_ = 0;
    bestLevelAt_ = now;
  }
  if (seen.screen == SeenScreen::Playing) {
    if (seen.playerLevel > bestLevel_) {
      // The hatch sets the first best of the attempt; only growing past it is progress.
      progress = progress || bestLevel_ > 0;
      bestLevel_ = seen.playerLevel;
      bestLevelAt_ = now;
    }
    // An enemy gone while the player grew was eaten by it.
    const bool grew = seen.playerLevel > level_;
    const bool oneGone = std::ranges::any_of(enemies_, [&](const void* id) {
      return std::ranges::none_of(seen.enemies, [&](const SeenThing& e) { return e.id == id; });
    });
    progress = progress || (grew && oneGone);
  }
  started_ = true;
  screen_ = seen.screen;
  world_ = seen.world;
  level_ = seen.playerLevel;
  enemies_.clear();
  for (const SeenThing& enemy : seen.enemies) enemies_.push_back(enemy.id);
  if (progress) progressAt_ = now;
  return progress;
}

}  // namespace hatch
