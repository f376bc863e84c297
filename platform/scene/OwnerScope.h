#pragma once
// The object whose code is running now. What that code starts (a tween, a sequence, a delayed
// call, an event subscription) belongs to it by default and dies quietly with it, so no
// callback ever runs for a destroyed owner.
//
// The runtime opens a scope around every hook and callback it runs:
//
//   OwnerScope scope(&component);
//   component.Update();              // a tween started here is owned by `component`
//
// and a service that starts something reads the default owner:
//
//   Object* owner = OwnerScope::Current();   // null outside any hook: nobody owns it
namespace hatch {

class Object;

class OwnerScope {
 public:
  explicit OwnerScope(Object* owner) : previous_(current_) { current_ = owner; }
  ~OwnerScope() { current_ = previous_; }
  OwnerScope(const OwnerScope&) = delete;
  OwnerScope& operator=(const OwnerScope&) = delete;

  static Object* Current() { return current_; }

 private:
  // The runtime is single-threaded: hooks and callbacks all run on the main thread.
  static inline Object* current_ = nullptr;
  Object* previous_;
};

}  // namespace hatch
