#pragma once
// Base of everything the scene owns, and Ref<T>: a handle that reads as null once its
// object is destroyed, instead of dangling.
#include <cstdint>
#include <cstdlib>

namespace hatch {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }
  // True while the object exists; a destroyed object's slot has moved to a new generation.
  static bool Alive(std::uint32_t slot, std::uint32_t generation);

 protected:
  Object();

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
};

[[noreturn]] void FailDeadReference();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return object_ && Object::Alive(slot_, generation_) ? object_ : nullptr; }
  T* operator->() const {
    T* object = get();
    if (!object) FailDeadReference();
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* object_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace hatch
