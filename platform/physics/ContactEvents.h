#pragma once
// Which pairs of colliders touch, step to step, and the enter and exit callbacks that
// follow from it. Knows nothing of Bullet: the world reports the pairs it found.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Object.h"

namespace hatch {

class Collider;
class Component;
class GameObject;

struct ContactPair {
  std::uint64_t key = 0;  // the two serials, smaller first: one entry per collider pair
  Collider* a = nullptr;  // the collider with the smaller serial
  Collider* b = nullptr;
  bool trigger = false;  // an overlap with a trigger; otherwise a contact
  Vec3 point{0.f};
  Vec3 normal{0.f};            // from b toward a
  Vec3 relativeVelocity{0.f};  // b's velocity minus a's
  bool announced = false;      // its enter has gone out
  int missed = 0;              // steps in a row a lasting contact was not found

  static std::uint64_t Key(std::uint32_t serialA, std::uint32_t serialB);
};

class ContactEvents {
 public:
  // The pairs touching after this step, in any order, repeats allowed; `most` is how many
  // there can be.
  void Begin(std::size_t most);
  void Found(const ContactPair& pair) { found_.push_back(pair); }
  // Sends exits for pairs no longer found, then enters for new ones. Bullet drops a lasting
  // contact for a step now and then (a ball rolling, a body sliding along a wall): a contact
  // missed for up to kContactGrace steps is still the same contact, not a new enter.
  void Commit();
  static constexpr int kContactGrace = 2;
  // Sends the exits of every pair `collider` is in, at once: it is leaving the world.
  void Forget(Collider& collider);

 private:
  struct Event {
    ContactPair pair;
    Ref<Collider> a, b;  // to skip colliders destroyed by an earlier callback
    // Their bodies' objects as the pair ended: a callback may take a collider out first.
    Ref<GameObject> bodyA, bodyB;
    bool enter;
  };
  // Who has heard the enter being sent, so that an exit reaches exactly them.
  struct Told {
    Ref<Component> component;
    bool sideA;
  };
  bool Registered(const ContactPair& pair) const;
  void SendEnter(const ContactPair& pair);
  // `leaving`: exits also reach enabled components of an object going away.
  void SendExit(const ContactPair& pair, GameObject* bodyA, GameObject* bodyB, bool leaving);
  void ExitTold(const ContactPair& pair);
  // An open-addressed table from a pair's key to its place in a list of pairs: matching this
  // step's pairs to the last step's costs one probe each instead of a sort.
  struct Slot {
    std::uint64_t key;
    std::uint32_t index;  // in the list, plus one; 0 for an empty slot
  };
  void ClearIndex(std::size_t pairs);
  // Room in every list of a step for `pairs`.
  void MakeRoom(std::size_t pairs);
  // The index of the pair with `key`, or -1. `insert`: adds `at` when it is not there.
  std::int64_t Probe(std::uint64_t key, std::uint32_t at, bool insert);
  void IndexCurrent();

  std::vector<ContactPair> current_;  // in the order found; index_ finds them by key
  std::vector<Slot> index_;           // over current_ after Commit, over found_ during it
  std::vector<ContactPair> found_;
  std::vector<std::uint8_t> matched_;  // found_'s pairs that were in current_
  std::vector<ContactPair> missing_;   // lasting contacts not found this step, kept for now
  std::vector<Event> events_;
  std::uint64_t entering_ = 0;  // the trigger pair whose enter is being sent
  std::vector<Told> told_;
};

}  // namespace hatch
