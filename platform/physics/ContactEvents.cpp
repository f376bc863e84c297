#include "platform/physics/ContactEvents.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnerScope.h"

namespace hatch {
namespace {

bool ByKey(const ContactPair& x, const ContactPair& y) {
  return x.key < y.key;
}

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

void ContactEvents::Commit() {
  std::sort(found_.begin(), found_.end(), ByKey);
  found_.erase(
      std::unique(found_.begin(), found_.end(),
                  [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
      found_.end());

  // One merge: pairs gone become exits, new ones enters; lasting ones keep their state.
  events_.clear();
  missing_.clear();
  auto next = found_.begin();
  for (const ContactPair& old : current_) {
    for (; next != found_.end() && next->key < old.key; ++next)
      events_.push_back({*next, next->a, next->b, nullptr, nullptr, true});
    if (next != found_.end() && next->key == old.key) {
      (next++)->announced = old.announced;
    } else if (!old.trigger && old.missed < kContactGrace) {
      missing_.push_back(old);
      ++missing_.back().missed;
    } else {
      events_.push_back({old, old.a, old.b, BodyObject(*old.a), BodyObject(*old.b), false});
    }
  }
  for (; next != found_.end(); ++next)
    events_.push_back({*next, next->a, next->b, nullptr, nullptr, true});
  if (!missing_.empty()) {
    found_.insert(found_.end(), missing_.begin(), missing_.end());
    std::sort(found_.begin(), found_.end(), ByKey);
  }
  current_.swap(found_);

  // Exits first, so a listener never holds more than it touches; then enters. Callbacks
  // may disable or destroy colliders, which changes current_ as we go.
  for (const Event& e : events_)
    if (!e.enter && e.a && e.b && e.pair.announced)
      SendExit(e.pair, e.bodyA.get(), e.bodyB.get(), !e.pair.a->serial_ || !e.pair.b->serial_);
  for (const Event& e : events_) {
    if (!e.enter || !e.a || !e.b) continue;
    auto at = std::lower_bound(current_.begin(), current_.end(), e.pair, ByKey);
    if (at == current_.end() || at->key != e.pair.key || at->announced || !Registered(*at))
      continue;
    at->announced = true;
    const ContactPair pair = *at;  // current_ may change under the callbacks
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
