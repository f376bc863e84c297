#pragma once
// A handle to a running tween or sequence. It is a small value: copy it, keep it, test it.
// Once the tween has ended (finished, killed, or its target or owner destroyed) the handle
// reads dead and every call on it does nothing.
//
// Every tween has an owner: the object whose code made it (OwnerScope::Current()), unless
// SetLink names another. It dies quietly with its owner: no callback of it runs after.
//
//   Tween t = Tweens::Scale(panel, 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete([this] { Ready();
//   });
//   ...
//   t.Kill();  // stops where it is: OnKill runs, OnComplete does not
//
// Options take effect when the tween starts (the next tween phase, after its delay), so set
// them in the same chain that makes it.
#include "platform/tween/Ease.h"
#include "platform/tween/TweenRecord.h"

namespace hatch {

class Object;

class Tween {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : id_(id) {}

  TweenId id() const { return id_; }

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // count passes (-1: endless). Yoyo runs every other pass backward; Incremental starts each
  // pass where the last one ended.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end value is taken as a change from the start value.
  Tween& SetRelative(bool relative = true);
  // The duration given is a speed in units (or degrees) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // true: real time, independent of the time scale.
  Tween& SetUpdate(bool unscaled);
  // What Tweens::Kill(target) reaches; a destroyed target ends the tween quietly.
  Tween& SetTarget(Object* target);
  // Its owner in place of the one that made it (OwnerScope::Current()); null: nobody's.
  // Callbacks run on the owner's behalf, and the owner's death ends the tween quietly.
  Tween& SetLink(Object* owner);
  // Runs after every step, the last one included.
  Tween& OnUpdate(Callback<void()> call);
  // Runs once when the last pass ends, or when Kill(true) or Complete() jump there.
  Tween& OnComplete(Callback<void()> call);
  // Runs when the tween ends for any reason but its target's or owner's death.
  Tween& OnKill(Callback<void()> call);

  // Ends the tween; with `complete`, first jumps to the end value and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;

 private:
  // The record of a live tween, to be changed.
  TweenRecord* Record() const;

  TweenId id_;
};

}  // namespace hatch
