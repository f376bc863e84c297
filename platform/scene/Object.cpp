#include "platform/scene/Object.h"

#include <vector>

#include "platform/log/Log.h"

namespace hatch {
namespace {

// Generation per slot; a slot's generation moves on when its object dies, so stale handles
// no longer match. Free slots are reused.
struct Slots {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free;
};

Slots& slots() {
  static Slots s;
  return s;
}

}  // namespace

Object::Object() {
  Slots& s = slots();
  if (!s.free.empty()) {
    slot_ = s.free.back();
    s.free.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(s.generations.size());
    s.generations.push_back(1);
  }
  generation_ = s.generations[slot_];
}

Object::~Object() {
  Slots& s = slots();
  ++s.generations[slot_];
  s.free.push_back(slot_);
}

bool Object::Alive(std::uint32_t slot, std::uint32_t generation) {
  const Slots& s = slots();
  return slot < s.generations.size() && s.generations[slot] == generation;
}

void FailDeadReference() {
  Log::Error("A destroyed object was used through a reference");
  std::abort();
}

}  // namespace hatch
