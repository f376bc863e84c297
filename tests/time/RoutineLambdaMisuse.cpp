// Must not compile: a capturing lambda routine would dangle after its first wait.
#include "platform/time/Routine.h"

hatch::Routine Make(int n) {
  auto lambda = [n]() -> hatch::Routine {
    co_await hatch::NextFrame();
    (void)n;
  };
  return lambda();
}
