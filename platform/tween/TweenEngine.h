#pragma once
// The one tween engine of a frame loop: it owns every tween and sequence and advances them in
// the loop's tween phase, scaled tweens first, then unscaled ones, each in the order made.
// Nothing it does in a running frame allocates: records, drivers and sequence timelines are
// pooled and reused.
//
// Each tween running alone has a small hot entry in a dense list per time scale. While a
// step stays inside the pass being played, the sweep only eases, interpolates and writes
// through the driver; starting, crossing a pass, completing, callbacks and changes take the
// general path over the cold record (TweenRecord.h). Killing by target walks a list per
// target.
//
// Game code uses Tweens.h and the handles; this is the layer underneath them.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/time/FrameLoop.h"
#include "platform/tween/DriverPool.h"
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

  // A tween of one pass of `duration` seconds, starting next tween phase, driven by a D made
  // from `args` in the engine's pool. `target` (may be null) is what it animates:
  // Kill(target) reaches it and its death ends it. Its owner is OwnerScope::Current(): the
  // owner's death ends it too.
  template <class D, class... A>
  TweenId Make(Object* target, float duration, A&&... args) {
    std::uint8_t kind;
    TweenDriver* driver = drivers_.Make<D>(kind, std::forward<A>(args)...);
    return Add(driver, kind, target, duration);
  }
  // The same with a driver made elsewhere; the engine deletes it.
  TweenId Add(std::unique_ptr<TweenDriver> driver, Object* target, float duration) {
    return Add(driver.release(), DriverPool::kHeap, target, duration);
  }
  TweenId AddSequence();
  void SetTarget(TweenId id, Object* target);
  void SetOwner(TweenId id, Object* owner);
  void SetUnscaled(TweenId id, bool unscaled);
  void SetOnUpdate(TweenId id, Callback<void()> call);
  void SetOnComplete(TweenId id, Callback<void()> call);
  void SetOnKill(TweenId id, Callback<void()> call);

  // The record of a live tween, else null.
  TweenRecord* Find(TweenId id) {
    if (id.engine != serial_ || id.slot >= count_) return nullptr;
    TweenRecord& r = At(id.slot);
    return r.state == TweenRecord::State::Live && r.generation == id.generation ? &r : nullptr;
  }
  bool IsLive(TweenId id) { return Find(id) != nullptr; }
  // The record of a live tween about to change: its next step takes the general path.
  TweenRecord* Change(TweenId id) {
    TweenRecord* r = Find(id);
    if (r && r->hot >= 0) hot_[r->hotUnscaled][static_cast<std::size_t>(r->hot)].fastUntil = -1;
    return r;
  }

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
  std::size_t running() const;

 private:
  class Busy;
  // A running top-level tween as the sweep sees it. `fastUntil` is where the step leaves
  // the pass being played (or the delay): before it the sweep needs nothing else.
  struct Hot {
    double position = 0;   // seconds played, the delay included
    double passStart = 0;  // where the pass being played began
    double fastUntil = -1;
    TweenDriver* driver = nullptr;
    float invDuration = 0;
    std::uint32_t slot = 0;
    // Objects whose death ends the tween: the sweep checks them (generation 0: none).
    std::uint32_t targetSlot = 0, targetGeneration = 0;
    std::uint32_t ownerSlot = 0, ownerGeneration = 0;
    std::int32_t pass = 0;
    Ease ease = Ease::Linear;
    std::uint8_t flags = 0;
  };
  static_assert(sizeof(Hot) == 64, "A hot entry is one cache line");
  enum HotFlag : std::uint8_t {
    kGone = 1,
    kWaiting = 2,
    kBackward = 4,
    kIncremental = 8,
    kFloat = 16,  // a FloatDriver
    kScoped = 32  // runs game code, which must run on behalf of the owner
  };

  TweenId Add(TweenDriver* driver, std::uint8_t kind, Object* target, float duration);
  void Update();
  void Sweep(bool unscaled, double dt, std::int64_t frame);
  // The general step of hot entry `i`, which may add or end any tween.
  void Step(bool unscaled, std::size_t i, double dt, std::int64_t frame);
  // Fills in a hot entry from its record after a general step.
  void Refresh(TweenRecord& r);
  void DropHot(TweenRecord& r);
  // A step inside the pass last applied, with nothing to run but the driver: what the
  // general step would do, without its bookkeeping. False when it is not such a step.
  bool StepWithinPass(TweenRecord& r, double position);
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
  void Compact(bool unscaled);
  std::uint32_t Allocate();
  TweenRecord& At(std::uint32_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }
  TweenCallbacks& CallbacksOf(std::uint32_t slot) {
    return callbacks_[slot / kChunk][slot % kChunk];
  }
  const TweenRecord& At(std::uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }

  FrameLoop& loop_;
  std::uint32_t serial_;
  int hook_;
  // Records live in fixed chunks, never moved, since callbacks add tweens while records are
  // in use.
  static constexpr std::uint32_t kChunk = 256;
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  std::vector<std::unique_ptr<TweenCallbacks[]>> callbacks_;  // by slot, as the records
  std::uint32_t count_ = 0;
  std::uint64_t made_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> dead_;  // died during this update, cleared after it
  // Per time scale (scaled, unscaled): hot entries in the order made, and how many are gone.
  std::vector<Hot> hot_[2];
  std::size_t gone_[2] = {0, 0};
  std::vector<std::int32_t> byTarget_;  // by object slot: the newest tween of it, or -1
  std::vector<TweenId> killing_;
  DriverPool drivers_;
  static constexpr std::size_t kFirstTimelines = 32;
  std::vector<std::unique_ptr<SequenceTimeline>> timelines_;  // every one made
  std::vector<SequenceTimeline*> freeTimelines_;
  int busy_ = 0;
};

}  // namespace hatch
