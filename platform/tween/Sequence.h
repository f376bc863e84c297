#pragma once
// A timeline of tweens and callbacks that plays as one tween: it loops, delays, pauses and
// is killed as a whole. Tweens put into a sequence belong to it and no longer run alone;
// each keeps its own easing. Build it right away: once it has started it can't change.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(start, 1.5f, 0.25f).SetEase(Ease::OutBack))
//       .Append(Tweens::Scale(start, 0.f, 0.5f).SetEase(Ease::InBack))
//       .Join(Tweens::Move(start, walletPosition, 0.5f))
//       .AppendCallback([this] { Reset(); });
//   s.OnComplete(onComplete);
//
// Like a tween, a sequence belongs to the object whose code made it, and so does each
// callback placed in it: a callback whose owner is gone is skipped, and the sequence ends
// quietly with its own owner.
//
// Completing a sequence (Kill(true), Complete()) puts every child at its end and runs
// OnComplete of the children and of the sequence, but not the callbacks placed in it:
// those run only when play reaches them.
#include "platform/tween/Tween.h"

namespace hatch {

class SequenceTimeline;
class TweenEngine;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : Tween(id) {}

  // At the end of what is there so far.
  Sequence& Append(const Tween& tween);
  // Beside the tween placed last: both start together.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendCallback(Callback<void()> call);
  Sequence& InsertCallback(float time, Callback<void()> call);
  // Empty time at the end, or before everything placed so far.
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

 private:
  // The timeline, when this sequence is alive and still open to changes.
  SequenceTimeline* Open(TweenEngine*& engine) const;
  Sequence& Place(float time, const Tween& tween);
};

}  // namespace hatch
