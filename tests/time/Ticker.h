#pragma once
// A behaviour that counts its calls, for the time tests' programs. Include it in one file of
// a program: it registers the component.
#include "platform/time/Behaviour.h"

namespace hatch::test {

class Ticker : public Behaviour {
  HATCH_COMPONENT(Ticker, Behaviour)
 public:
  int ticks = 0;
  int tocks = 0;
  void Tick() { ++ticks; }
  void Tock() { ++tocks; }
};
HATCH_REGISTER(Ticker, [](auto&) {})

}  // namespace hatch::test
