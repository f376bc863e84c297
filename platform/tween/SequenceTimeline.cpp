#include "platform/tween/SequenceTimeline.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenEngine.h"

namespace hatch {
namespace {
constexpr double kEpsilon = 1e-6;  // float frame times summed in double still land on marks
}

void SequenceTimeline::AddTween(double time, TweenId child, float span) {
  items_.push_back({time, child, {}});
  duration_ = std::max(duration_, time + span);
  joinTime_ = time;
}

void SequenceTimeline::AddCallback(double time, std::function<void()> call) {
  duration_ = std::max(duration_, time);
  if (call) items_.push_back({time, {}, std::move(call)});
}

void SequenceTimeline::PrependInterval(double seconds) {
  for (Item& item : items_) item.time += seconds;
  duration_ += seconds;
  joinTime_ += seconds;
}

void SequenceTimeline::Begin(bool) {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.time < b.time; });
}

void SequenceTimeline::Rewind() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->call) engine_.Position(it->child, 0, true);
    if (!engine_.IsLive(self_)) return;
  }
  playhead_ = -1;
}

void SequenceTimeline::Apply(const TweenProgress& p) {
  if (p.restarted) Rewind();
  const double t = std::clamp(static_cast<double>(p.eased), 0.0, 1.0) * duration_;
  const double from = playhead_;
  playhead_ = t;
  // Each step may run game code that kills this sequence; stop as soon as it has.
  auto step = [&](const Item& item) {
    if (!item.call) {
      engine_.Position(item.child, t - item.time, p.jump);
    } else if (!p.jump) {
      const bool crossed = t >= from ? item.time > from + kEpsilon && item.time <= t + kEpsilon
                                     : item.time <= from + kEpsilon && item.time > t + kEpsilon;
      if (crossed) item.call();
    }
    return engine_.IsLive(self_);
  };
  if (t >= from) {
    for (const Item& item : items_)
      if (!step(item)) return;
  } else {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (!step(*it)) return;
  }
}

}  // namespace hatch
