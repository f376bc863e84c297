#pragma once
// The engine's bookkeeping for one tween or sequence. Records are pooled and reused; a
// handle names a record by slot and generation, so it reads dead once the record moves on.
// This is the cold part, touched when a tween starts, ends, crosses a pass or is changed;
// the per-frame sweep reads the engine's dense hot entries (TweenEngine.h) instead.
#include <cstdint>

#include "platform/scene/Object.h"
#include "platform/time/Callback.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDriver.h"

namespace hatch {

class SequenceTimeline;

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

struct TweenId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  std::uint32_t engine = 0;  // which engine made it: a handle kept past its runtime stays dead
};

// What a tween runs on its events, kept apart from its record (in the engine, by the same
// slot) so that records stay small.
struct TweenCallbacks {
  Callback<void()> onUpdate, onComplete, onKill;
};

// The fields a step reads come first, so that it touches two cache lines of the record.
struct alignas(64) TweenRecord {
  enum class State : std::uint8_t { Free, Live, Dead };

  std::uint32_t generation = 1;
  State state = State::Free;
  std::uint8_t driverKind = 0;  // its DriverPool kind
  bool hasTarget = false;       // a target was given: its death ends the tween quietly
  bool hasOwner = false;

  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool speedBased = false;
  bool unscaled = false;
  bool paused = false;
  bool started = false;
  bool complete = false;

  TweenDriver* driver = nullptr;         // in the engine's DriverPool
  SequenceTimeline* timeline = nullptr;  // the driver, when this is a sequence
  int parent = -1;                       // slot of the owning sequence, -1 when alone
  int loops = 1;                         // -1: endless
  int pass = -1;                         // the pass last applied, -1 before the first
  float delay = 0;
  float duration = 0;  // one pass; the speed while `speedBased` and not started
  // Its entry in the engine's hot list of its time scale, while it runs alone.
  std::int32_t hot = -1;
  double position = 0;  // seconds played, the delay included, as of the last general step

  Ref<Object> target;
  // Who made it (OwnerScope::Current() then), or who it was linked to: its callbacks run on
  // the owner's behalf, and its death ends the tween quietly.
  Ref<Object> owner;

  bool hasUpdate = false;  // its TweenCallbacks has onUpdate

  // The other tweens of the same target, a list the engine keeps for killing by target.
  std::int32_t prevOfTarget = -1, nextOfTarget = -1;
  std::uint32_t targetSlot = 0;
  bool hotUnscaled = false;
  std::int64_t createdFrame = 0;
  std::uint64_t serial = 0;  // order of making, for killing all in that order

  // Its target or owner is gone: nothing of it may be touched and no callback may run.
  bool Orphaned() const { return (hasTarget && !target) || (hasOwner && !owner); }
};

}  // namespace hatch
