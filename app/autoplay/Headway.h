#pragma once
// `Headway`: whether the bot is getting anywhere. Progress is a world finished, a new screen,
// a new highest level in this attempt at the world (an attempt starts on the upgrade screen),
// or an enemy eaten; a level that rises and falls back, money trickling in and enemies coming
// and going are not.
//
//   Headway headway;
//   headway.Note(Sight::Look({}), now);
//   if (now - headway.progressAt() > 300.f) ...;    // stuck
//   if (now - headway.bestLevelAt() > 75.f) ...;    // no higher for long: take a risk
#include <vector>

#include "app/autoplay/Sight.h"

namespace hatch {

class Headway {
 public:
  // What `seen` at `now` (unscaled seconds) changed; true when it was progress.
  bool Note(const Sight& seen, float now);

  float progressAt() const { return progressAt_; }
  // When the attempt's highest level was last raised (or the attempt began).
  float bestLevelAt() const { return bestLevelAt_; }
  int bestLevel() const { return bestLevel_; }

 private:
  bool started_ = false;
  SeenScreen screen_ = SeenScreen::Waiting;
  int world_ = 0;
  int level_ = 0;
  int bestLevel_ = 0;
  std::vector<const void*> enemies_;
  float progressAt_ = 0.f;
  float bestLevelAt_ = 0.f;
};

}  // namespace hatch
