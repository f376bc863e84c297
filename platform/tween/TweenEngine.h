#pragma once
// The one tween engine of a frame loop: it owns every tween and sequence and advances them in
// the loop's tween phase, scaled tweens first, then unscaled ones. Records are pooled, so a
// running frame allocates nothing.
//
// Game code uses Tweens.h and the handles; this is the layer underneath them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/FrameLoop.h"
#include "platform/tween/TweenRecord.h"

namespace hatch {

class SequenceTimeline;

class TweenEngine final : public LoopService {
 public:
  explicit TweenEngine(FrameLoop& loop);
  ~TweenEngine() override;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // The running loop's engine, made on first use; null when no loop runs.
  static TweenEngine* Current();
  // The running loop's engine if it has one already.
  static TweenEngine* Existing();

  // A tween of one pass of `duration` seconds, starting next tween phase. `target` (may be
  // null) is what it animates: Kill(target) reaches it and its death ends it. Its owner is
  // OwnerScope::Current(): the owner's death ends it too.
  TweenId Add(std::unique_ptr<TweenDriver> driver, Object* target, float duration);
  TweenId AddSequence();
  void SetTarget(TweenId id, Object* target);
  void SetOwner(TweenId id, Object* owner);

  // The record of a live tween, else null.
  TweenRecord* Find(TweenId id) {
    if (id.engine != serial_ || id.slot >= count_) return nullptr;
    TweenRecord& r = At(id.slot);
    return r.state == TweenRecord::State::Live && r.generation == id.generation ? &r : nullptr;
  }
  bool IsLive(TweenId id) { return Find(id) != nullptr; }

  // The timeline of a live sequence that has not started yet (logged otherwise).
  SequenceTimeline* Editable(TweenId sequence);
  // Hands a live, unstarted tween over to `sequence`; its span (delay and passes) in `span`.
  bool Adopt(TweenId sequence, TweenId child, float& span);

  // Ends a tween, first jumping it to its end (OnComplete runs) when `complete`. OnKill runs.
  void Kill(TweenId id, bool complete);
  int Kill(const Object* target, bool complete);
  int KillAll(bool complete);

  // Places a sequence's child at `local` seconds of its own time; the timeline's step.
  void Position(TweenId child, double local, bool jump);

  // Live top-level tweens and sequences.
  std::size_t running();

 private:
  class Busy;
  void Update();
  void Advance(std::uint32_t slot, double position);
  void Goto(std::uint32_t slot, double position, bool jump, bool finish);
  void ApplyPass(TweenRecord& r, int pass, double fraction, bool restarted, bool jump);
  void Begin(TweenRecord& r);
  // Kills the tweens taken into `killing_` from `first` on, and drops them from it.
  int KillTaken(std::size_t first, bool complete);
  void Link(std::uint32_t slot, Object* target);
  void Unlink(std::uint32_t slot);
  void Die(std::uint32_t slot, bool quiet);
  void Recycle();
  std::uint32_t Allocate();
  TweenRecord& At(std::uint32_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }

  FrameLoop& loop_;
  std::uint32_t serial_;
  int hook_;
  // Records live in fixed chunks: contiguous for the per-frame sweep, and never moved, since
  // callbacks add tweens while records are in use.
  static constexpr std::uint32_t kChunk = 256;
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  std::uint32_t count_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> dead_;     // died during this update, cleared after it
  std::vector<std::uint32_t> retired_;  // cleared, but still in the active list
  std::vector<std::uint32_t> active_;   // top-level slots, in the order they were made
  std::vector<std::int32_t> byTarget_;  // by object slot: the newest tween of it, or -1
  std::vector<TweenId> killing_;
  int busy_ = 0;
};

}  // namespace hatch
