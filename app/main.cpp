#include "app/HeadlessDemo.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  hatch::Options options;
  if (auto code = hatch::ParseOptions(argc, argv, options)) return *code;
  return hatch::RunHeadlessDemo(options.frames.value_or(600));
}
