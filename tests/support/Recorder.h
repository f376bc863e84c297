#pragma once
// A component that writes every lifecycle hook it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/time/Behaviour.h"

namespace hatch::testing {

std::vector<std::string>& Journal();

class Recorder : public Behaviour {
  HATCH_COMPONENT(Recorder, Behaviour)
 public:
  std::string label = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

}  // namespace hatch::testing
