#pragma once
// A multicast callback held in a field: a button's onClick, a level's onChange, a creature's
// onKill. A listener belongs to the object whose code subscribed it (OwnerScope::Current(),
// or the owner given) and ends quietly when that object is destroyed. Each listener runs
// inside an OwnerScope of its owner, so what it starts is the owner's too.
//
//   Event<int> onChange;
//   int id = onChange.AddListener([this](int delta) { Refresh(delta); });  // owned by `this`
//   onChange.AddListener(Show, nullptr);   // an explicit owner; null: owned by nobody
//   onChange.Invoke(+1);
//   onChange.RemoveListener(id);
//
// During a raise listeners may add or remove listeners and raise the event again: one added
// meanwhile is first called by the next raise that begins after the outermost one ends; one
// removed is not called again. A raise allocates nothing. The event must outlive its raise
// (a listener may not destroy the object that holds the event at once; Destroy defers).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/OwnerScope.h"

namespace hatch {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for RemoveListener, never 0.
  int AddListener(Listener listener) {
    return AddListener(std::move(listener), OwnerScope::Current());
  }
  int AddListener(Listener listener, Object* owner) {
    const int id = nextId_++;
    Entry entry{id, std::move(listener), owner, owner ? owner->slot() : 0,
                owner ? owner->generation() : 0};
    if (raising_) {
      added_.push_back(std::move(entry));
      return id;
    }
    // Most events have a few listeners at most (an entity's: the sensors holding it): room
    // for four at once, rather than growing through one and two.
    if (entries_.capacity() == 0) entries_.reserve(kFirstRoom);
    // Before the storage grows, sweep listeners whose owners died unraised.
    if (entries_.size() == entries_.capacity()) {
      for (Entry& e : entries_)
        if (!e.Live()) Drop(e);
      Tidy();
    }
    entries_.push_back(std::move(entry));
    return id;
  }
  // Room for `count` listeners before any is added, so the first ones allocate nothing: for
  // an event whose holder is made ahead of play.
  void Reserve(std::size_t count = kFirstRoom) { entries_.reserve(count); }
  void RemoveListener(int id) {
    for (std::vector<Entry>* list : {&entries_, &added_})
      for (Entry& e : *list)
        if (e.id == id) Drop(e);
    if (!raising_) Tidy();
  }
  void RemoveAllListeners() {
    for (Entry& e : entries_) Drop(e);
    added_.clear();
    if (!raising_) Tidy();
  }
  // Listeners still to be called: removed ones and those of destroyed owners don't count.
  int listenerCount() const {
    int count = 0;
    for (const std::vector<Entry>* list : {&entries_, &added_})
      for (const Entry& e : *list) count += e.Live() ? 1 : 0;
    return count;
  }

  void Invoke(Args... args) {
    ++raising_;
    // Indexed, and over the entries present at the start: listeners added meanwhile wait in
    // `added_`, so the storage of a running listener never moves.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];
      if (!e.Live()) {
        Drop(e);
        continue;
      }
      OwnerScope scope(e.owner);
      e.listener(args...);
    }
    if (--raising_ == 0) Tidy();
  }

 private:
  static constexpr std::size_t kFirstRoom = 4;
  struct Entry {
    int id;  // 0 once removed
    Listener listener;
    Object* owner;  // null: owned by nobody; else read only while alive
    std::uint32_t slot, generation;

    bool Live() const { return id != 0 && (!owner || Object::Alive(slot, generation)); }
  };

  void Drop(Entry& e) {
    if (e.id == 0) return;
    e.id = 0;
    ++dropped_;
  }
  // Runs after the outermost raise: no listener is running, so storage may move.
  void Tidy() {
    if (dropped_ > 0) {
      std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
      dropped_ = 0;
    }
    for (Entry& e : added_)
      if (e.id != 0) entries_.push_back(std::move(e));
    added_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // subscribed during a raise
  int raising_ = 0;           // depth of nested raises
  std::size_t dropped_ = 0;
  int nextId_ = 1;
};

}  // namespace hatch
