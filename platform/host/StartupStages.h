#pragma once
// How long each stage of a start took, from the process's start to the first presented
// frame, for --stats. The clock starts in a static initialiser; the work before it (exec
// and the dynamic loader) is taken from the process's CPU time at that moment.
//
//   StartupStages& stages = StartupStages::Process();
//   OpenWindow();
//   stages.Mark("window and GL");
//   fmt::print("{}\n", stages.Report());
#include <string>
#include <string_view>
#include <vector>

namespace hatch {

class StartupStages {
 public:
  struct Stage {
    std::string name;
    double ms = 0;  // the stage's own length
  };

  static StartupStages& Process();

  // The stage that ends now and began at the previous mark (or the process's start).
  void Mark(std::string_view stage);
  // Milliseconds since the process started.
  double SinceStartMs() const;
  const std::vector<Stage>& stages() const { return stages_; }
  // "startup 143.2 ms: before main 9.1, window and GL 40.3, ..."
  std::string Report() const;

 private:
  StartupStages();
  double beforeMainMs_ = 0;
  double lastMarkMs_ = 0;
  std::vector<Stage> stages_;
};

}  // namespace hatch
