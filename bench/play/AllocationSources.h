#pragma once
// Where a program's allocations come from: while recording, every allocation's call stack
// is kept (in storage reserved up front, so recording allocates nothing itself) under the
// frame stage it happened in; the report names the engine function nearest the allocator
// and tells tween allocations apart from the rest.
//
//   AllocationSources::Start(stages);  ...play...  AllocationSources::Stop();
//   for (const auto& s : AllocationSources::Summarise()) ...
#include <cstdint>
#include <string>
#include <vector>

namespace hatch::bench {

struct AllocationSource {
  std::string stage;     // the frame stage it happened in
  std::string function;  // the nearest engine functions on the stack, innermost first
  bool tween = false;    // a tween engine function is on the stack
  std::uint64_t count = 0;
};

class AllocationSources {
 public:
  // Records until Stop; `stage` is read at each allocation for the current stage's name.
  static void Start(const char* const* stage);
  static void Stop();
  // Grouped by stage and function, largest first.
  static std::vector<AllocationSource> Summarise();
};

}  // namespace hatch::bench
