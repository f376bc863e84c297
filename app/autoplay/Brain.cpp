#include "app/autoplay/Brain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

namespace hatch {
namespace {

// World X runs along the screen's x, world Z along its y.
Vec2 Flat(const Vec3& v) {
  return Vec2(v.x, v.z);
}

// An enemy that would eat the player: stronger, and not the boss (it only fights).
bool Threat(const SeenThing& enemy, const Sight& seen) {
  return !enemy.boss && enemy.level > seen.playerLevel;
}

}  // namespace

bool Brain::daring(float now) const {
  return now - headway_.bestLevelAt() > def_.riskAfter;
}

Intent Brain::Decide(const Sight& seen, float now) {
  headway_.Note(seen, now);
  if (seen.adUp) return OnAd(seen, now);
  adCloseSeen_ = false;
  if (seen.world != world_) {
    world_ = seen.world;
    revived_ = false;
  }
  if (seen.screen != last_) {
    if (last_ == SeenScreen::Upgrade) {
      refused_.clear();
      bought_.reset();
      unsold_ = 0;
    }
    // Leaving the fail screen tells which of its presses took.
    if (last_ == SeenScreen::Fail) revived_ = lastPress_ == Intent::Button::Revive;
    last_ = seen.screen;
    screenSince_ = now;
    moreTried_ = false;
    // A finger still steering comes up before anything on the new screen is pressed.
    nextPress_ = now + def_.pressGap;
    return {};
  }
  if (seen.rating || ratingSeen_) return AnswerRating(seen, now);
  switch (seen.screen) {
    case SeenScreen::BossFight:
      if (now < nextTap_) return {};
      nextTap_ = now + def_.tapGap;
      return {.kind = Intent::Kind::Tap, .at = seen.screenSize * 0.5f};
    case SeenScreen::Win:
      return OnWin(seen, now);
    case SeenScreen::Fail:
      return OnFail(seen, now);
    case SeenScreen::NewCreature:
      return OnNewCreature(seen, now);
    case SeenScreen::Upgrade:
      return OnUpgrade(seen, now);
    case SeenScreen::Playing:
      return Steer(seen, now);
    case SeenScreen::Waiting:
      if (seen.dismiss && now >= nextPress_ && now - screenSince_ >= def_.dismissAfter)
        return PressAt(Intent::Button::Dismiss, *seen.dismiss, now);
      break;
  }
  return {};
}

Intent Brain::OnAd(const Sight& seen, float now) {
  if (!seen.closeAd) return {};
  // The button has just appeared: a person takes a moment to see it.
  if (!adCloseSeen_) {
    adCloseSeen_ = true;
    nextPress_ = std::max(nextPress_, now + def_.pressGap);
  }
  if (now < nextPress_) return {};
  return PressAt(Intent::Button::CloseAd, *seen.closeAd, now);
}

Intent Brain::PressAt(Intent::Button button, Vec2 at, float now) {
  nextPress_ = now + def_.pressGap;
  lastPress_ = button;
  return {.kind = Intent::Kind::Press, .button = button, .at = at};
}

// The prompt stands over the screen it opened on: a look at it, then Later.
Intent Brain::AnswerRating(const Sight& seen, float now) {
  if (!seen.rating) {
    ratingSeen_ = false;  // gone: a finger comes back to the screen after a moment
    nextPress_ = now + def_.pressGap;
    return {};
  }
  if (!ratingSeen_) {
    ratingSeen_ = true;
    nextPress_ = std::max(nextPress_, now + def_.dismissAfter);
  }
  if (now < nextPress_) return {};
  return PressAt(Intent::Button::Dismiss, *seen.rating, now);
}

Intent Brain::OnUpgrade(const Sight& seen, float now) {
  if (now < nextPress_) return {};
  // The tracks grow in with the play button: none is offered before it shows.
  if (!seen.play) return seen.dismiss ? ClosePopup(*seen.dismiss, now) : Intent{};
  if (bought_) {
    // Three presses the level did not move (an advertisement offer, a guard): given up.
    for (const SeenTrack& track : seen.tracks) {
      if (track.type != *bought_) continue;
      unsold_ = track.value == boughtValue_ ? unsold_ + 1 : 0;
      if (unsold_ >= 3) {
        refused_.push_back(track.type);
        unsold_ = 0;
      }
    }
    bought_.reset();
  }
  const SeenTrack* cheapest = nullptr;
  for (const SeenTrack& track : seen.tracks) {
    if (!def_.buyUpgrades || !track.at || track.maxed || track.cost > seen.money ||
        std::ranges::find(refused_, track.type) != refused_.end())
      continue;
    if (!cheapest || track.cost < cheapest->cost) cheapest = &track;
  }
  if (cheapest) {
    bought_ = cheapest->type;
    boughtValue_ = cheapest->value;
    return PressAt(Intent::Button::Track, *cheapest->at, now);
  }
  return PressAt(Intent::Button::Play, *seen.play, now);
}

Intent Brain::ClosePopup(Vec2 at, float now) {
  // A player closes an offer over the screen (the daily bonus) and goes on as planned.
  return PressAt(Intent::Button::Dismiss, at, now);
}

Intent Brain::OnWin(const Sight& seen, float now) {
  if (now < nextPress_) return {};
  // More multiplies the reward by where it stops the needle: wait for the ×4. When it did
  // not move on by itself (no advertisement to show), Next takes the plain reward.
  if (seen.more && !moreTried_ && seen.needle) {
    if (std::abs(*seen.needle) >= def_.moreWithin) return {};
    moreTried_ = true;
    return PressAt(Intent::Button::More, *seen.more, now);
  }
  if (seen.next) return PressAt(Intent::Button::Next, *seen.next, now);
  return {};
}

Intent Brain::OnFail(const Sight& seen, float now) {
  if (now < nextPress_) return {};
  // A revive that does not take within a few seconds is not coming: decline.
  const bool reviveOffered = seen.revive && now - screenSince_ < 5.f;
  if (!revived_ && reviveOffered) {
    return PressAt(Intent::Button::Revive, *seen.revive, now);
  }
  if (seen.no && (revived_ || !reviveOffered)) {
    return PressAt(Intent::Button::No, *seen.no, now);
  }
  return {};
}

Intent Brain::OnNewCreature(const Sight& seen, float now) {
  if (now < nextPress_) return {};
  if (def_.buyUpgrades && seen.buy && seen.gems >= seen.price)
    return PressAt(Intent::Button::Buy, *seen.buy, now);
  if (seen.no) return PressAt(Intent::Button::Dismiss, *seen.no, now);
  return {};
}

std::optional<Vec3> Brain::Target(const Sight& seen, float now) {
  std::erase_if(givenUp_, [now](const auto& entry) { return entry.second <= now; });
  const SeenThing* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  const bool dare = daring(now);
  auto consider = [&](const SeenThing& thing, float weight) {
    if (givenUp_.contains(thing.id)) return;
    const float score = glm::length(Flat(thing.position - seen.playerPosition)) * weight;
    if (score < bestScore) {
      bestScore = score;
      best = &thing;
    }
  };
  // A creature is worth its whole level: walk a little further for one; a chest pays coins
  // besides, worth a walk across the screen. Food beside a stronger enemy is worth much less.
  for (const SeenThing& enemy : seen.enemies)
    if (enemy.boss || enemy.level <= seen.playerLevel) consider(enemy, 0.7f);
  auto guarded = [&](const Vec3& at) {
    return !dare && std::ranges::any_of(seen.enemies, [&](const SeenThing& enemy) {
      return Threat(enemy, seen) && glm::length(Flat(enemy.position - at)) < def_.danger;
    });
  };
  for (const SeenThing& piece : seen.food)
    consider(piece, (guarded(piece.position) ? 4.f : 1.f) * (piece.treasure ? 0.2f : 1.f));
  // The tutorial's marker comes before food nearby, as for a player following the guide,
  // while no stronger enemy is about: growing comes first then.
  static constexpr int kMarker = 0;
  const SeenThing marker{.id = &kMarker, .position = seen.marker.value_or(Vec3(0.f))};
  const bool threatened = std::ranges::any_of(seen.enemies, [&](const SeenThing& enemy) {
    return Threat(enemy, seen) &&
           glm::length(Flat(enemy.position - seen.playerPosition)) < 2.f * def_.danger;
  });
  if (seen.marker && !threatened) consider(marker, 0.1f);
  if (!best) {
    target_ = nullptr;
    return {};
  }
  const float distance = glm::length(Flat(best->position - seen.playerPosition));
  if (best->id != target_ || distance < targetNearest_ - def_.nearer) {
    target_ = best->id;
    targetSince_ = now;
    targetNearest_ = distance;
  } else if (now - targetSince_ > def_.chaseFor) {
    // Stuck behind something, or out of reach: try the next best for a while.
    givenUp_[target_] = now + def_.giveUpFor;
    target_ = nullptr;
  }
  return best->position;
}

Intent Brain::Steer(const Sight& seen, float now) {
  if (now < sidestepUntil_) return {.kind = Intent::Kind::Steer, .direction = sidestepHeading_};
  if (glm::length(Flat(seen.playerPosition - stoodAt_)) >= def_.stuckMoved) {
    stoodAt_ = seen.playerPosition;
    stoodSince_ = now;
  } else if (now - stoodSince_ > def_.stuckAfter && glm::length(heading_) > 0.f) {
    sidestepHeading_ = Vec2(-heading_.y, heading_.x) * sidestepSide_;
    sidestepSide_ = -sidestepSide_;
    sidestepUntil_ = now + def_.sidestep;
    stoodSince_ = now + def_.sidestep;
    return {.kind = Intent::Kind::Steer, .direction = sidestepHeading_};
  }
  if (!planning(now)) return {.kind = Intent::Kind::Steer, .direction = heading_};
  nextPlan_ = now + def_.planEvery;
  Vec2 want(0.f);
  if (const std::optional<Vec3> target = Target(seen, now)) {
    const Vec2 to = Flat(*target - seen.playerPosition);
    if (glm::length(to) > 1e-3f) want = glm::normalize(to);
  }
  for (const SeenThing& enemy : seen.enemies) {
    if (!Threat(enemy, seen) || daring(now)) continue;
    const Vec2 away = Flat(seen.playerPosition - enemy.position);
    const float distance = glm::length(away);
    if (distance < def_.danger && distance > 1e-3f)
      want += away / distance * (1.f - distance / def_.danger) * 2.5f;
  }
  if (glm::length(want) < 0.05f) {
    // Nothing about: set off on a new bearing now and then, golden-angle apart.
    if (now >= wanderUntil_) {
      const float angle =
          static_cast<float>(wanders_++) * std::numbers::pi_v<float> * (3.f - std::sqrt(5.f));
      heading_ = Vec2(std::cos(angle), std::sin(angle));
      wanderUntil_ = now + def_.wanderTurn;
    }
    return {.kind = Intent::Kind::Steer, .direction = heading_};
  }
  heading_ = glm::normalize(want);
  return {.kind = Intent::Kind::Steer, .direction = heading_};
}

}  // namespace hatch
