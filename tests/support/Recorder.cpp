/*
 * Keeps one journal, built on first use, and registers Recorder with its label.
 */
#include "tests/support/Recorder.h"

namespace hatch::testing {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

HATCH_REGISTER(Recorder, [](auto& f) { f("label", &Recorder::label); })

}  // namespace hatch::testing
