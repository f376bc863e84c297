/*
 * Builds up a sequence through chained calls, each of which looks up the timeline afresh by id.
 * When there is no engine or no editable timeline, a call changes nothing and still returns the
 * sequence, so a chain can go on.
 */
#include "platform/tween/Sequence.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/SequenceTimeline.h"
#include "platform/tween/TweenEngine.h"

namespace hatch {
namespace {

// Written as >= so that NaN is refused along with negative times.
bool ValidTime(float seconds) {
  if (seconds >= 0.f) return true;
  Log::Error("Times in a sequence must be zero or more; ignored");
  return false;
}

}  // namespace

SequenceTimeline* Sequence::Open(TweenEngine*& engine) const {
  engine = TweenEngine::Existing();
  return engine ? engine->Editable(id()) : nullptr;
}

Sequence& Sequence::Place(float time, const Tween& tween) {
  TweenEngine* engine;
  SequenceTimeline* timeline = Open(engine);
  float span;
  // The order matters: a tween is adopted only once the timeline and time are accepted, and the
  // timeline needs the span that Adopt fills in.
  if (timeline && ValidTime(time) && engine->Adopt(id(), tween.id(), span))
    timeline->AddTween(time, tween.id(), span);
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  TweenEngine* engine;
  SequenceTimeline* timeline = Open(engine);
  return timeline ? Place(timeline->duration(), tween) : *this;
}

// Joining leaves the join time as it is, so several joins in a row start together. Intervals and
// callbacks appended in between don't move it either.
Sequence& Sequence::Join(const Tween& tween) {
  TweenEngine* engine;
  SequenceTimeline* timeline = Open(engine);
  return timeline ? Place(timeline->joinTime(), tween) : *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  return Place(time, tween);
}

Sequence& Sequence::AppendCallback(Callback<void()> call) {
  TweenEngine* engine;
  if (SequenceTimeline* timeline = Open(engine))
    timeline->AddCallback(timeline->duration(), std::move(call));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback<void()> call) {
  TweenEngine* engine;
  if (SequenceTimeline* timeline = Open(engine); timeline && ValidTime(time))
    timeline->AddCallback(time, std::move(call));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenEngine* engine;
  if (SequenceTimeline* timeline = Open(engine); timeline && ValidTime(seconds))
    timeline->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenEngine* engine;
  if (SequenceTimeline* timeline = Open(engine); timeline && ValidTime(seconds))
    timeline->PrependInterval(seconds);
  return *this;
}

}  // namespace hatch
