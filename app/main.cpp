#include "app/Backends.h"
#include "app/HeadlessDemo.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  hatch::Options options;
  if (auto code = hatch::ParseOptions(argc, argv, options)) return *code;
  hatch::Runtime runtime;
  hatch::Backends backends(options, runtime);
  return hatch::RunHeadlessDemo(runtime, options.frames.value_or(600));
}
