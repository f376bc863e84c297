#pragma once
#include <vector>

#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenRecord.h"

namespace hatch {

class TweenEngine;

// The contents of a sequence: child tweens and callbacks placed at times. Playing it places
// the children whose span the playhead swept over since the last step at the sequence's
// time, in time order (reverse order going back), and runs the callbacks it crossed. A
// child left behind keeps the value it ended on, so later children own what they change.
class SequenceTimeline final : public TweenDriver {
 public:
  struct Item {
    double time;
    double span = 0;  // of a child: its delay and all its passes
    TweenId child;    // a tween, when `call` is empty
    Callback<void()> call;
    // Who placed the callback; it is skipped once that one is gone.
    Ref<Object> owner;
    bool owned = false;
  };

  // Timelines are pooled by the engine: opened for a new sequence, closed when it ends,
  // keeping their storage.
  // Room for a sequence of a few steps from the start: a timeline is reused, and should not
  // grow in play the first time it holds one.
  explicit SequenceTimeline(TweenEngine& engine) : engine_(engine) { items_.reserve(kFirstRoom); }
  void Open(TweenId self);
  void Close();

  float duration() const { return static_cast<float>(duration_); }
  // Where Join puts a tween: the start of the tween placed last.
  float joinTime() const { return static_cast<float>(joinTime_); }
  const std::vector<Item>& items() const { return items_; }

  void AddTween(double time, TweenId child, float span);
  // The callback belongs to OwnerScope::Current().
  void AddCallback(double time, Callback<void()> call);
  void AddInterval(double seconds) { duration_ += seconds; }
  // Moves everything later by `seconds`.
  void PrependInterval(double seconds);

  void Begin(bool relative) override;
  void Apply(const TweenProgress& p) override;
  bool RunsGameCode() const override { return true; }  // the callbacks placed in it

 private:
  void Rewind();
  // Runs game code: false once that code has ended the sequence.
  bool Step(const Item& item, double from, double t, bool jump);
  // Going forward from `from`, the item has nothing left to do.
  static bool Behind(const Item& item, double from);

  TweenEngine& engine_;
  TweenId self_;
  static constexpr std::size_t kFirstRoom = 16;
  std::vector<Item> items_;
  double duration_ = 0;
  double joinTime_ = 0;
  double playhead_ = -1;   // -1 before the start, so callbacks at 0 fire
  std::size_t first_ = 0;  // items before it are behind the playhead
};

}  // namespace hatch
