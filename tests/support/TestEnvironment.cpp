// The environment every test program runs in, set before main so that no library has read
// it yet. Set here rather than as a CTest property, so a program run by hand gets it too.
#include <stdlib.h>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    // No sound card on the machines that run tests.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // llvmpipe rasterises on the calling thread. Its worker threads, starting or ending while
    // the leak check stops the world, crash LeakSanitizer's tracer.
    setenv("LP_NUM_THREADS", "0", 0);
  }
};

const TestEnvironment environment;

}  // namespace
