#pragma once

namespace hatch {

// Where a tween stands when it is applied.
struct TweenProgress {
  float eased = 0;         // eased fraction of the current pass; Back curves overshoot
  float linear = 0;        // the same fraction before easing
  int increments = 0;      // passes completed, for Incremental loops (0 otherwise)
  int pass = 0;            // index of the current pass
  bool restarted = false;  // this pass began again from the start
  bool jump = false;       // a jump to the end (Complete): timeline callbacks are skipped
};

// What a tween animates: reads its start when the tween starts (after its delay) and
// writes the value for a progress. One per tween, owned by the engine, which keeps it in its
// DriverPool.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Begin(bool relative) = 0;
  virtual void Apply(const TweenProgress& progress) = 0;
  // The length of the change once begun, for speed-based tweens.
  virtual float Distance() const { return 0.f; }
  // Whether Apply runs game code (a getter or setter handed in), which must then run on the
  // tween's owner's behalf; built-in bindings to properties don't.
  virtual bool RunsGameCode() const { return false; }
  // Whether this is a FloatDriver (ValueDriver.h), which the sweep calls directly.
  virtual bool InPlaceFloat() const { return false; }
};

}  // namespace hatch
