#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"

namespace hatch {

// A component with timed behaviour: delayed and repeating calls addressed by name, and
// routines. Calls die with the component; routines also stop when its object is deactivated.
class Behaviour : public Component {
  HATCH_COMPONENT(Behaviour, Component)

 public:
  void Invoke(std::string name, float delay, std::function<void()> call);
  // The first call after `delay`, then every `rate` seconds of scaled time.
  void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
  template <class T>
  void Invoke(std::string name, float delay, void (T::*method)()) {
    Invoke(std::move(name), delay, [this, method] { (static_cast<T*>(this)->*method)(); });
  }
  template <class T>
  void InvokeRepeating(std::string name, float delay, float rate, void (T::*method)()) {
    InvokeRepeating(std::move(name), delay, rate,
                    [this, method] { (static_cast<T*>(this)->*method)(); });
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
