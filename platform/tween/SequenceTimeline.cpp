#include "platform/tween/SequenceTimeline.h"

#include <algorithm>
#include <utility>

#include "platform/scene/OwnerScope.h"
#include "platform/tween/TweenEngine.h"

namespace hatch {
namespace {
constexpr double kEpsilon = 1e-6;  // float frame times summed in double still land on marks
}

void SequenceTimeline::Open(TweenId self) {
  self_ = self;
  duration_ = joinTime_ = 0;
  playhead_ = -1;
  first_ = 0;
}

void SequenceTimeline::Close() {
  items_.clear();
}

void SequenceTimeline::AddTween(double time, TweenId child, float span) {
  items_.push_back({time, span, child, {}, {}, false});
  duration_ = std::max(duration_, time + span);
  joinTime_ = time;
}

void SequenceTimeline::AddCallback(double time, Callback<void()> call) {
  duration_ = std::max(duration_, time);
  Object* owner = OwnerScope::Current();
  if (call) items_.push_back({time, 0, {}, std::move(call), owner, owner != nullptr});
}

void SequenceTimeline::PrependInterval(double seconds) {
  for (Item& item : items_) item.time += seconds;
  duration_ += seconds;
  joinTime_ += seconds;
}

void SequenceTimeline::Begin(bool) {
  // A stable insertion sort: the items come mostly in order, and std::stable_sort would
  // allocate its buffer.
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    const auto place =
        std::upper_bound(items_.begin(), it, it->time,
                         [](double time, const Item& item) { return time < item.time; });
    std::rotate(place, it, it + 1);
  }
}

void SequenceTimeline::Rewind() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->call) engine_.Position(it->child, 0, true);
    if (!engine_.IsLive(self_)) return;
  }
  playhead_ = -1;
  first_ = 0;
}

bool SequenceTimeline::Step(const Item& item, double from, double t, bool jump) {
  const bool forward = t >= from;
  const double end = item.time + item.span;
  if (!item.call) {
    // Swept over: forward it began by now and ended after the last step; backward the other
    // way round.
    const bool swept = forward ? item.time <= t + kEpsilon && end > from + kEpsilon
                               : item.time < from - kEpsilon && end >= t - kEpsilon;
    if (!swept) return true;
    engine_.Position(item.child, t - item.time, jump);
  } else if (!jump) {
    const bool crossed = forward ? item.time > from + kEpsilon && item.time <= t + kEpsilon
                                 : item.time <= from + kEpsilon && item.time > t + kEpsilon;
    if (!crossed || (item.owned && !item.owner)) return true;
    OwnerScope scope(item.owned ? item.owner.get() : OwnerScope::Current());
    item.call();
  }
  return engine_.IsLive(self_);
}

bool SequenceTimeline::Behind(const Item& item, double from) {
  return (item.call ? item.time : item.time + item.span) <= from + kEpsilon;
}

void SequenceTimeline::Apply(const TweenProgress& p) {
  if (p.restarted) Rewind();
  const double t = std::clamp(static_cast<double>(p.eased), 0.0, 1.0) * duration_;
  const double from = playhead_;
  playhead_ = t;
  if (t >= from) {
    // Items wholly behind the playhead stay behind while it goes forward: skipped from then
    // on. Items are in time order, so none after one starting past the playhead is reached.
    while (first_ < items_.size() && Behind(items_[first_], from)) ++first_;
    for (std::size_t i = first_; i < items_.size() && items_[i].time <= t + kEpsilon; ++i)
      if (!Step(items_[i], from, t, p.jump)) return;
  } else {
    first_ = 0;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (!Step(*it, from, t, p.jump)) return;
  }
}

}  // namespace hatch
