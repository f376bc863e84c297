#pragma once
#include <string_view>

#include "platform/scene/Scene.h"
#include "platform/time/Callback.h"
#include "platform/time/Routine.h"

namespace hatch {

// A component with timed behaviour: delayed and repeating calls addressed by name, and
// routines. Calls die with the component; routines also stop when its object is deactivated.
// Scheduling a call or starting a routine allocates nothing once the loop is warm; a call's
// name is matched by its text, and kept for the loop's life the first time it is used.
//
//   Invoke("Restore", 1.f, &Crate::Restore);
//   InvokeRepeating("Blink", 0.f, 0.5f, [this] { lit = !lit; });
class Behaviour : public Component {
  HATCH_COMPONENT(Behaviour, Component)

 public:
  void Invoke(std::string_view name, float delay, Callback<void()> call);
  // The first call after `delay`, then every `rate` seconds of scaled time.
  void InvokeRepeating(std::string_view name, float delay, float rate, Callback<void()> call);
  template <class T>
  void Invoke(std::string_view name, float delay, void (T::*method)()) {
    Invoke(name, delay, [this, method] { (static_cast<T*>(this)->*method)(); });
  }
  template <class T>
  void InvokeRepeating(std::string_view name, float delay, float rate, void (T::*method)()) {
    InvokeRepeating(name, delay, rate, [this, method] { (static_cast<T*>(this)->*method)(); });
  }
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Runs the routine to its first wait now. Refused (logged) on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  void OnObjectDeactivated() override;
  void OnComponentDestroyed() override;
};

}  // namespace hatch
