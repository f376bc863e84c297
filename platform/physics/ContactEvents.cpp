#include "platform/physics/ContactEvents.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnerScope.h"

namespace hatch {
namespace {

// Every component of `object` (and of `bodyObject` when that is another object) that may
// hear it. Exits also reach enabled components of an object that is going away.
template <class Call>
void SendToSide(GameObject& object, GameObject* bodyObject, bool leaving, const Call& call) {
  auto visit = [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      Component* c = o.components()[i].get();
      if (leaving ? c->enabled() : c->isActiveAndEnabled()) call(*c);
    }
  };
  visit(object);
  if (bodyObject && bodyObject != &object) visit(*bodyObject);
}

GameObject* BodyObject(const Collider& c) {
  Rigidbody* body = c.attachedRigidbody();
  return body ? &body->gameObject() : nullptr;
}

}  // namespace

std::uint64_t ContactPair::Key(std::uint32_t serialA, std::uint32_t serialB) {
  if (serialA > serialB) std::swap(serialA, serialB);
  return (static_cast<std::uint64_t>(serialA) << 32) | serialB;
}

bool ContactEvents::Registered(const ContactPair& pair) const {
  return ContactPair::Key(pair.a->serial_, pair.b->serial_) == pair.key && pair.a->serial_ != 0 &&
         pair.b->serial_ != 0;
}

// Room is made before it runs out, twice what is wanted when it is made, and for what
// could be found rather than what was: a world whose pairs settle makes it once, early.
void ContactEvents::Begin(std::size_t most) {
  found_.clear();
  MakeRoom(2 * most);  // this step's pairs and the last step's
}

void ContactEvents::MakeRoom(std::size_t pairs) {
  const auto room = [pairs](auto& list) {
    if (list.capacity() < pairs + pairs / 2) list.reserve(3 * pairs);
  };
  room(found_);
  room(current_);
  room(matched_);
  room(events_);
}

void ContactEvents::ClearIndex(std::size_t pairs) {
  std::size_t size = 16;
  while (size < pairs * 2) size *= 2;  // at most half full
  if (index_.size() < size) {
    if (index_.capacity() < size) index_.reserve(2 * size);
    index_.resize(size);
  }
  std::fill(index_.begin(), index_.end(), Slot{0, 0});
}

std::int64_t ContactEvents::Probe(std::uint64_t key, std::uint32_t at, bool insert) {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; i = (i + 1) & mask) {
    Slot& slot = index_[i];
    if (slot.index == 0) {
      if (insert) slot = {key, at + 1};
      return -1;
    }
    if (slot.key == key) return slot.index - 1;
  }
}

void ContactEvents::IndexCurrent() {
  ClearIndex(current_.size());
  for (std::size_t i = 0; i < current_.size(); ++i)
    Probe(current_[i].key, static_cast<std::uint32_t>(i), true);
}

void ContactEvents::Commit() {
  // Lasting contacts missed this step join found_; each list holds at most all of both.
  MakeRoom(found_.size() + current_.size());
  // Repeats dropped (the first one found stays), the rest indexed by key.
  ClearIndex(found_.size() + current_.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < found_.size(); ++i)
    if (Probe(found_[i].key, static_cast<std::uint32_t>(kept), true) < 0)
      found_[kept++] = found_[i];
  found_.resize(kept);

  // Pairs gone become exits, new ones enters; lasting ones keep their state.
  events_.clear();
  matched_.assign(found_.size(), 0);
  for (const ContactPair& old : current_) {
    const std::int64_t at = Probe(old.key, 0, false);
    if (at >= 0) {
      found_[at].announced = old.announced;
      matched_[at] = 1;
    } else if (!old.trigger && old.missed < kContactGrace) {
      Probe(old.key, static_cast<std::uint32_t>(found_.size()), true);
      found_.push_back(old);
      ++found_.back().missed;
    } else {
      events_.push_back({old, old.a, old.b, BodyObject(*old.a), BodyObject(*old.b), false});
    }
  }
  for (std::size_t i = 0; i < matched_.size(); ++i)
    if (!matched_[i])
      events_.push_back({found_[i], found_[i].a, found_[i].b, nullptr, nullptr, true});
  current_.swap(found_);  // index_ now finds current_'s pairs
  // Callbacks go out in the order of the pairs' keys, whatever order they were found in.
  std::sort(events_.begin(), events_.end(),
            [](const Event& x, const Event& y) { return x.pair.key < y.pair.key; });

  // Exits first, so a listener never holds more than it touches; then enters. Callbacks
  // may disable or destroy colliders, which changes current_ as we go.
  for (const Event& e : events_)
    if (!e.enter && e.a && e.b && e.pair.announced)
      SendExit(e.pair, e.bodyA.get(), e.bodyB.get(), !e.pair.a->serial_ || !e.pair.b->serial_);
  for (const Event& e : events_) {
    if (!e.enter || !e.a || !e.b) continue;
    const std::int64_t at = Probe(e.pair.key, 0, false);
    if (at < 0 || current_[at].announced || !Registered(current_[at])) continue;
    current_[at].announced = true;
    const ContactPair pair = current_[at];  // current_ may change under the callbacks
    SendEnter(pair);
  }
}

void ContactEvents::Forget(Collider& collider) {
  // Restart after each exit: its callbacks may remove other pairs.
  for (bool again = true; again;) {
    again = false;
    for (auto it = current_.begin(); it != current_.end(); ++it) {
      if (it->a != &collider && it->b != &collider) continue;
      const ContactPair pair = *it;
      current_.erase(it);
      IndexCurrent();
      if (pair.key == entering_)
        ExitTold(pair);  // ended by a callback of its own enter
      else if (pair.announced)
        SendExit(pair, BodyObject(*pair.a), BodyObject(*pair.b), true);
      again = true;
      break;
    }
  }
}

void ContactEvents::SendEnter(const ContactPair& pair) {
  Collider& a = *pair.a;
  Collider& b = *pair.b;
  // A callback may end the pair halfway: the rest never hear of it.
  auto live = [&] { return Registered(pair); };
  if (pair.trigger) {
    entering_ = pair.key;
    told_.clear();
    auto call = [&](Collider& other, bool sideA) {
      return [&, sideA](Component& c) {
        if (!live()) return;
        told_.push_back({&c, sideA});
        OwnerScope scope(&c);
        c.OnTriggerEnter(other);
      };
    };
    SendToSide(a.gameObject(), BodyObject(a), false, call(b, true));
    SendToSide(b.gameObject(), BodyObject(b), false, call(a, false));
    entering_ = 0;
    return;
  }
  auto seenFrom = [&](Collider& other, float sign) {
    return Collision{.collider = &other,
                     .rigidbody = other.attachedRigidbody(),
                     .gameObject = &other.gameObject(),
                     .point = pair.point,
                     .normal = pair.normal * sign,
                     .relativeVelocity = pair.relativeVelocity * sign};
  };
  const Collision forA = seenFrom(b, 1.f);
  const Collision forB = seenFrom(a, -1.f);
  auto hear = [&](const Collision& collision) {
    return [&](Component& c) {
      if (!live()) return;
      OwnerScope scope(&c);
      c.OnCollisionEnter(collision);
    };
  };
  SendToSide(a.gameObject(), BodyObject(a), false, hear(forA));
  SendToSide(b.gameObject(), BodyObject(b), false, hear(forB));
}

void ContactEvents::SendExit(const ContactPair& pair, GameObject* bodyA, GameObject* bodyB,
                             bool leaving) {
  if (!pair.trigger) return;  // contacts only report their start
  Collider& a = *pair.a;
  Collider& b = *pair.b;
  auto hear = [&](Collider& other) {
    return [&](Component& c) {
      OwnerScope scope(&c);
      c.OnTriggerExit(other);
    };
  };
  SendToSide(a.gameObject(), bodyA, leaving, hear(b));
  SendToSide(b.gameObject(), bodyB, leaving, hear(a));
}

void ContactEvents::ExitTold(const ContactPair& pair) {
  entering_ = 0;
  for (std::size_t i = 0; i < told_.size(); ++i)
    if (Component* c = told_[i].component.get()) {
      OwnerScope scope(c);
      c->OnTriggerExit(told_[i].sideA ? *pair.b : *pair.a);
    }
  told_.clear();
}

}  // namespace hatch
