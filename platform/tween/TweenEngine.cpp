// The tween engine. Sections, in order: looking the engine up and making records; targets,
// owners, time scales and callbacks; sequences; the frame's sweep and its short path; the
// general step (Goto, ApplyPass); killing; freeing records and compacting the hot lists.
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/OwnerScope.h"
#include "platform/tween/SequenceTimeline.h"
#include "platform/tween/ValueDriver.h"

namespace hatch {
namespace {
constexpr double kEpsilon = 1e-6;    // float frame times summed in double still land on marks
constexpr double kMostPasses = 2e9;  // an endless tween's pass count stays an int

// Steps within this much of a pass's end go the general way, which rounds onto the end.
constexpr double Margin(double duration) {
  return 4 * kEpsilon * (1.0 + duration);
}
}  // namespace

// Game callbacks may kill or add tweens at any time; records that die meanwhile are freed
// only once the outermost engine call returns, so no record in use is ever reused.
class TweenEngine::Busy {
 public:
  explicit Busy(TweenEngine& e) : e_(e) { ++e_.busy_; }
  ~Busy() {
    if (--e_.busy_ == 0) e_.Recycle();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenEngine& e_;
};

TweenEngine::TweenEngine(FrameLoop& loop) : loop_(loop) {
  static std::uint32_t engines = 0;
  serial_ = ++engines;
  hook_ = loop_.AddHook(Phase::Tweens, [this] { Update(); });
}

TweenEngine::~TweenEngine() {
  loop_.RemoveHook(hook_);
  // Tweens still running end with the engine, without callbacks.
  for (std::uint32_t slot = 0; slot < count_; ++slot) {
    TweenRecord& r = At(slot);
    if (!r.timeline) drivers_.Free(r.driver, r.driverKind);
    r.driver = nullptr;
  }
}

TweenEngine* TweenEngine::Current() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? &loop->Get<TweenEngine>() : nullptr;
}

TweenEngine* TweenEngine::Existing() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  return loop ? loop->Find<TweenEngine>() : nullptr;
}

std::uint32_t TweenEngine::Allocate() {
  if (!free_.empty()) {
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  if (count_ % kChunk == 0) {
    chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
    callbacks_.push_back(std::make_unique<TweenCallbacks[]>(kChunk));
  }
  return count_++;
}

TweenId TweenEngine::Add(TweenDriver* driver, std::uint8_t kind, Object* target, float duration) {
  if (!(duration >= 0.f)) {
    Log::Error("A tween's duration must be zero or more; using 0");
    duration = 0.f;
  }
  const std::uint32_t slot = Allocate();
  TweenRecord& r = At(slot);  // a free record is already reset
  r.state = TweenRecord::State::Live;
  r.driver = driver;
  r.driverKind = kind;
  r.owner = OwnerScope::Current();
  r.hasOwner = r.owner.get() != nullptr;
  r.duration = duration;
  r.createdFrame = loop_.clock().frameCount;
  r.serial = ++made_;
  r.hot = static_cast<std::int32_t>(hot_[0].size());
  r.hotUnscaled = false;
  Hot& h = hot_[0].emplace_back();
  h.slot = slot;
  Link(slot, target);
  return {slot, r.generation, serial_};
}

void TweenEngine::SetTarget(TweenId id, Object* target) {
  if (!Change(id)) return;
  Unlink(id.slot);
  Link(id.slot, target);
}

void TweenEngine::SetOwner(TweenId id, Object* owner) {
  if (TweenRecord* r = Change(id)) {
    r->owner = owner;
    r->hasOwner = owner != nullptr;
  }
}

void TweenEngine::SetUnscaled(TweenId id, bool unscaled) {
  TweenRecord* r = Change(id);
  if (!r) return;
  r->unscaled = unscaled;
  if (r->hot < 0 || r->hotUnscaled == unscaled) return;
  // Moves to the end of the other time scale's list, which keeps the order made as long as
  // it is set in the chain that makes the tween.
  const Hot h = hot_[r->hotUnscaled][static_cast<std::size_t>(r->hot)];
  DropHot(*r);
  r->hot = static_cast<std::int32_t>(hot_[unscaled].size());
  r->hotUnscaled = unscaled;
  hot_[unscaled].push_back(h);
}

void TweenEngine::SetOnUpdate(TweenId id, Callback<void()> call) {
  if (TweenRecord* r = Change(id)) {
    r->hasUpdate = static_cast<bool>(call);
    CallbacksOf(id.slot).onUpdate = std::move(call);
  }
}

void TweenEngine::SetOnComplete(TweenId id, Callback<void()> call) {
  if (Find(id)) CallbacksOf(id.slot).onComplete = std::move(call);
}

void TweenEngine::SetOnKill(TweenId id, Callback<void()> call) {
  if (Find(id)) CallbacksOf(id.slot).onKill = std::move(call);
}

void TweenEngine::DropHot(TweenRecord& r) {
  if (r.hot < 0) return;
  Hot& h = hot_[r.hotUnscaled][static_cast<std::size_t>(r.hot)];
  h.flags = kGone;
  h.fastUntil = -1;
  h.targetGeneration = h.ownerGeneration = 0;
  ++gone_[r.hotUnscaled];
  r.hot = -1;
}

void TweenEngine::Link(std::uint32_t slot, Object* target) {
  TweenRecord& r = At(slot);
  r.target = target;
  r.hasTarget = target != nullptr;
  if (!target) return;
  r.targetSlot = target->slot();
  if (r.targetSlot >= byTarget_.size()) byTarget_.resize(r.targetSlot + 1, -1);
  std::int32_t& head = byTarget_[r.targetSlot];
  r.prevOfTarget = -1;
  r.nextOfTarget = head;
  if (head >= 0)
    At(static_cast<std::uint32_t>(head)).prevOfTarget = static_cast<std::int32_t>(slot);
  head = static_cast<std::int32_t>(slot);
}

void TweenEngine::Unlink(std::uint32_t slot) {
  TweenRecord& r = At(slot);
  if (!r.hasTarget) return;
  if (r.prevOfTarget >= 0)
    At(static_cast<std::uint32_t>(r.prevOfTarget)).nextOfTarget = r.nextOfTarget;
  else
    byTarget_[r.targetSlot] = r.nextOfTarget;
  if (r.nextOfTarget >= 0)
    At(static_cast<std::uint32_t>(r.nextOfTarget)).prevOfTarget = r.prevOfTarget;
  r.prevOfTarget = r.nextOfTarget = -1;
  r.target = nullptr;
  r.hasTarget = false;
}

TweenId TweenEngine::AddSequence() {
  const TweenId id = Add(nullptr, DriverPool::kHeap, nullptr, 0.f);
  TweenRecord& r = At(id.slot);
  if (freeTimelines_.empty()) {
    // Made in batches as large as all made before: a new high of sequences at once allocates
    // at each doubling only, and the first batch covers a usual scene.
    const std::size_t batch = std::max(timelines_.size(), kFirstTimelines);
    timelines_.reserve(timelines_.size() + batch);
    freeTimelines_.reserve(timelines_.size() + batch);
    for (std::size_t i = 0; i < batch; ++i) {
      timelines_.push_back(std::make_unique<SequenceTimeline>(*this));
      freeTimelines_.push_back(timelines_.back().get());
    }
  }
  r.timeline = freeTimelines_.back();
  freeTimelines_.pop_back();
  r.timeline->Open(id);
  r.driver = r.timeline;
  r.ease = Ease::Linear;  // a sequence keeps its children's timing unless eased on purpose
  return id;
}

std::size_t TweenEngine::running() const {
  std::size_t n = 0;
  for (const std::vector<Hot>& list : hot_)
    for (const Hot& h : list)
      if (!(h.flags & kGone)) ++n;
  return n;
}

SequenceTimeline* TweenEngine::Editable(TweenId sequence) {
  TweenRecord* r = Find(sequence);
  if (!r || !r->timeline) return nullptr;
  if (r->started) {
    Log::Error("A sequence can't be changed once it has started");
    return nullptr;
  }
  return r->timeline;
}

bool TweenEngine::Adopt(TweenId sequence, TweenId child, float& span) {
  TweenRecord* c = Find(child);
  if (!c) return false;  // a dead handle adds nothing
  if (child.slot == sequence.slot || c->parent >= 0 || c->started) {
    Log::Error("Only a tween that runs alone and has not started can join a sequence");
    return false;
  }
  if (c->loops < 0) {
    Log::Warning("Endless loops can't be nested in a sequence; the tween plays once");
    c->loops = 1;
  }
  if (c->speedBased) {
    Log::Warning(
        "A speed-based tween can't be nested in a sequence; its speed is taken as a duration");
    c->speedBased = false;
  }
  c->parent = static_cast<int>(sequence.slot);
  DropHot(*c);  // its sequence steps it from now on
  const float pass = c->timeline ? c->timeline->duration() : c->duration;
  span = c->delay + pass * static_cast<float>(c->loops);
  return true;
}

void TweenEngine::Update() {
  Busy busy(*this);
  const Clock& clock = loop_.clock();
  Sweep(false, clock.deltaTime, clock.frameCount);
  Sweep(true, clock.unscaledDeltaTime, clock.frameCount);
}

void TweenEngine::Sweep(bool unscaled, double dt, std::int64_t frame) {
  std::vector<Hot>& list = hot_[unscaled];
  const std::size_t count = list.size();  // tweens made meanwhile wait for next frame
  for (std::size_t i = 0; i < count; ++i) {
    Hot& h = list[i];
    const double position = h.position + dt;
    const bool orphaned =
        (h.targetGeneration && !Object::Alive(h.targetSlot, h.targetGeneration)) ||
        (h.ownerGeneration && !Object::Alive(h.ownerSlot, h.ownerGeneration));
    if (position < h.fastUntil && !orphaned) {
      h.position = position;
      if (h.flags & kWaiting) continue;
      const double fraction = std::clamp((position - h.passStart) * h.invDuration, 0.0, 1.0);
      const float linear = static_cast<float>(h.flags & kBackward ? 1.0 - fraction : fraction);
      const int increments = h.flags & kIncremental ? h.pass : 0;
      if (h.flags & kFloat) {
        static_cast<FloatDriver*>(h.driver)->Write(EaseValue(h.ease, linear), increments);
        continue;
      }
      TweenProgress p;
      p.eased = EaseValue(h.ease, linear);
      p.linear = linear;
      p.increments = increments;
      p.pass = h.pass;
      // Game code runs on the owner's behalf; it may add tweens, so `h` is not used after.
      OwnerScope scope(h.flags & kScoped ? At(h.slot).owner.get() : OwnerScope::Current());
      h.driver->Apply(p);
    } else if (!(h.flags & kGone)) {
      Step(unscaled, i, dt, frame);
    }
  }
}

void TweenEngine::Step(bool unscaled, std::size_t i, double dt, std::int64_t frame) {
  const std::uint32_t slot = hot_[unscaled][i].slot;
  TweenRecord& r = At(slot);
  if (r.paused) return;
  // Made during this frame: its time starts now, as a delayed call's would.
  Advance(slot, hot_[unscaled][i].position + (r.createdFrame == frame ? 0.0 : dt));
  if (r.state == TweenRecord::State::Live) Refresh(r);
}

void TweenEngine::Refresh(TweenRecord& r) {
  if (r.hot < 0) return;
  Hot& h = hot_[r.hotUnscaled][static_cast<std::size_t>(r.hot)];
  h.position = r.position;
  h.fastUntil = -1;
  h.targetGeneration = h.ownerGeneration = 0;
  if (r.paused || r.hasUpdate || r.complete) return;
  if (r.hasTarget) {
    const Object* target = r.target.get();
    if (!target) return;
    h.targetSlot = target->slot();
    h.targetGeneration = target->generation();
  }
  if (r.hasOwner) {
    const Object* owner = r.owner.get();
    if (!owner) return;
    h.ownerSlot = owner->slot();
    h.ownerGeneration = owner->generation();
  }
  const double margin = Margin(r.duration);
  if (!r.started) {
    h.flags = kWaiting;
    h.fastUntil = r.delay - margin;
    return;
  }
  if (!(r.duration > 0.f) || r.pass < 0) return;
  const double duration = r.duration;
  h.passStart = r.delay + duration * r.pass;
  double passEnd = h.passStart + duration;
  if (r.loops > 0) passEnd = std::min(passEnd, r.delay + duration * r.loops);
  h.fastUntil = passEnd - margin;
  h.invDuration = static_cast<float>(1.0 / duration);
  h.driver = r.driver;
  h.pass = r.pass;
  h.ease = r.ease;
  h.flags = 0;
  if (r.loopType == LoopType::Yoyo && r.pass % 2 == 1) h.flags |= kBackward;
  if (r.loopType == LoopType::Incremental) h.flags |= kIncremental;
  if (r.driver->InPlaceFloat()) h.flags |= kFloat;
  if (r.hasOwner && r.driver->RunsGameCode()) h.flags |= kScoped;
}

void TweenEngine::Advance(std::uint32_t slot, double position) {
  Goto(slot, position, false, false);
  const TweenRecord& r = At(slot);
  if (r.state == TweenRecord::State::Live && r.complete) Die(slot, false);
}

void TweenEngine::Position(TweenId child, double local, bool jump) {
  TweenRecord* r = Find(child);
  if (!r || (!jump && StepWithinPass(*r, local))) return;
  Goto(child.slot, local, jump, false);  // before its start: untouched
}

bool TweenEngine::StepWithinPass(TweenRecord& r, double position) {
  if (!r.started || r.complete || r.hasUpdate || r.pass < 0 || !(r.duration > 0.f) || r.Orphaned())
    return false;
  const double duration = r.duration;
  const double start = r.delay + duration * r.pass;
  double end = start + duration;
  if (r.loops > 0) end = std::min(end, r.delay + duration * r.loops);
  if (position < start || position >= end - Margin(duration)) return false;
  r.position = position;
  OwnerScope scope(r.owner.get());
  ApplyPass(r, r.pass, (position - start) / duration, false, false);
  return true;
}

void TweenEngine::Begin(TweenRecord& r) {
  r.started = true;
  r.driver->Begin(r.relative);
  if (r.timeline) r.duration = r.timeline->duration();
  if (r.speedBased) {
    const float speed = r.duration;
    r.duration = speed > 0.f ? r.driver->Distance() / speed : 0.f;
  }
}

void TweenEngine::Goto(std::uint32_t slot, double position, bool jump, bool finish) {
  TweenRecord& r = At(slot);
  // Records are neither moved nor reused mid-call, so a new generation means it died.
  const std::uint32_t generation = r.generation;
  auto alive = [&] { return r.generation == generation; };
  if (r.Orphaned()) {
    Die(slot, true);
    return;
  }
  // What its callbacks start belongs to its owner too.
  OwnerScope scope(r.owner.get());
  r.position = position;
  if (!r.started) {
    if (!finish && position + kEpsilon < r.delay) return;
    Begin(r);
  }
  const bool endless = r.loops < 0;
  const double active = std::max(0.0, position - r.delay);
  int pass;
  double fraction;
  bool done;
  if (finish) {
    pass = endless ? std::max(r.pass, 0) : r.loops - 1;
    fraction = 1;
    done = true;
  } else if (r.duration <= 0.f) {
    pass = endless ? 0 : r.loops - 1;
    fraction = 1;
    done = !endless;
  } else if (!endless && active + kEpsilon >= static_cast<double>(r.duration) * r.loops) {
    pass = r.loops - 1;
    fraction = 1;
    done = true;
  } else {
    const double passes = active / r.duration;
    // Truncation is the floor here (never negative), and much cheaper than std::floor.
    pass = static_cast<int>(std::min(passes + kEpsilon, kMostPasses));
    fraction = std::clamp(passes - pass, 0.0, 1.0);
    done = false;
  }
  const int previous = r.pass;
  if (previous >= 0 && pass > previous) {
    // The frame crossed the end of the last pass: finish it before the next begins.
    ApplyPass(r, previous, 1, false, jump);
    if (!alive()) return;
  }
  ApplyPass(r, pass, fraction, previous >= 0 && pass > previous, jump);
  r.pass = pass;
  if (!alive()) return;
  if (r.hasUpdate) CallbacksOf(slot).onUpdate();
  if (!alive()) return;
  if (done && !r.complete) {
    r.complete = true;
    if (const Callback<void()>& call = CallbacksOf(slot).onComplete) call();
  } else if (!done) {
    r.complete = false;
  }
}

void TweenEngine::ApplyPass(TweenRecord& r, int pass, double fraction, bool restarted, bool jump) {
  const bool yoyo = r.loopType == LoopType::Yoyo;
  const float linear = static_cast<float>(yoyo && pass % 2 == 1 ? 1.0 - fraction : fraction);
  TweenProgress p;
  p.eased = EaseValue(r.ease, linear);
  p.linear = linear;
  p.increments = r.loopType == LoopType::Incremental ? pass : 0;
  p.pass = pass;
  p.restarted = restarted && !yoyo;
  p.jump = jump;
  r.driver->Apply(p);
}

void TweenEngine::Kill(TweenId id, bool complete) {
  TweenRecord* r = Find(id);
  if (!r) return;
  if (r->parent >= 0) {
    Log::Warning("A tween inside a sequence is controlled by its sequence");
    return;
  }
  Busy busy(*this);
  if (complete && !r->complete) {
    if (r->hot >= 0) r->position = hot_[r->hotUnscaled][static_cast<std::size_t>(r->hot)].position;
    Goto(id.slot, r->position, true, true);
  }
  Die(id.slot, false);
}

int TweenEngine::Kill(const Object* target, bool complete) {
  if (!target || target->slot() >= byTarget_.size()) return 0;
  Busy busy(*this);
  // Taken first, since completions may start new tweens of the same target: those run on.
  const std::size_t first = killing_.size();
  for (std::int32_t slot = byTarget_[target->slot()]; slot >= 0;) {
    const TweenRecord& r = At(static_cast<std::uint32_t>(slot));
    if (r.parent < 0 && r.target.get() == target)
      killing_.push_back({static_cast<std::uint32_t>(slot), r.generation, serial_});
    slot = r.nextOfTarget;
  }
  return KillTaken(first, complete);
}

int TweenEngine::KillAll(bool complete) {
  Busy busy(*this);
  const std::size_t first = killing_.size();
  for (const std::vector<Hot>& list : hot_)
    for (const Hot& h : list)
      if (!(h.flags & kGone)) killing_.push_back({h.slot, At(h.slot).generation, serial_});
  // Taken newest first, as KillTaken wants them.
  std::sort(
      killing_.begin() + static_cast<std::ptrdiff_t>(first), killing_.end(),
      [&](const TweenId& a, const TweenId& b) { return At(a.slot).serial > At(b.slot).serial; });
  return KillTaken(first, complete);
}

int TweenEngine::KillTaken(std::size_t first, bool complete) {
  int killed = 0;
  // Taken newest first; killed oldest first, in the order the tweens were made.
  for (std::size_t i = killing_.size(); i-- > first;) {
    if (!IsLive(killing_[i])) continue;  // ended by an earlier one's callbacks
    Kill(killing_[i], complete);
    ++killed;
  }
  killing_.resize(first);
  return killed;
}

void TweenEngine::Die(std::uint32_t slot, bool quiet) {
  TweenRecord& r = At(slot);
  if (r.state != TweenRecord::State::Live) return;
  quiet = quiet || r.Orphaned();
  r.state = TweenRecord::State::Dead;
  ++r.generation;
  Unlink(slot);
  DropHot(r);
  dead_.push_back(slot);
  if (r.timeline)
    for (const SequenceTimeline::Item& item : r.timeline->items())
      if (!item.call && IsLive(item.child)) Die(item.child.slot, quiet);
  if (const Callback<void()>& call = CallbacksOf(slot).onKill; !quiet && call) {
    OwnerScope scope(r.owner.get());
    call();
  }
  if (busy_ == 0) Recycle();
}

void TweenEngine::Recycle() {
  for (const std::uint32_t slot : dead_) {
    TweenRecord& r = At(slot);
    if (r.timeline) {
      r.timeline->Close();
      freeTimelines_.push_back(r.timeline);
    } else {
      drivers_.Free(r.driver, r.driverKind);
    }
    const std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    TweenCallbacks& calls = CallbacksOf(slot);
    calls.onUpdate.Reset();
    calls.onComplete.Reset();
    calls.onKill.Reset();
    free_.push_back(slot);
  }
  dead_.clear();
  Compact(false);
  Compact(true);
}

// The hot list drops its gone entries in one sweep once they are many, so ending tweens one
// by one costs O(1) each and the list keeps the order made.
void TweenEngine::Compact(bool unscaled) {
  std::vector<Hot>& list = hot_[unscaled];
  if (gone_[unscaled] == 0 || gone_[unscaled] * 2 < list.size()) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].flags & kGone) continue;
    if (kept != i) {
      list[kept] = list[i];
      At(list[kept].slot).hot = static_cast<std::int32_t>(kept);
    }
    ++kept;
  }
  list.resize(kept);
  gone_[unscaled] = 0;
}

}  // namespace hatch
