/*
 * Records the call stack of each allocation while a hook is installed, and resolves names only
 * afterwards. Start reserves the storage and then installs the hook, which appends raw addresses
 * with the current stage pointer; Stop removes the hook but keeps the records. Summarise needs an
 * earlier Start, and belongs after Stop because symbol lookup and grouping allocate too.
 */
#include "bench/play/AllocationSources.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <tuple>

#include "bench/support/AllocationCounter.h"

namespace hatch::bench {
namespace {

constexpr int kDepth = 40;
// With 8-byte pointers a record takes 336 bytes, so the 65536 reserved here come to about 22 MB.
constexpr std::size_t kCapacity = 1 << 16;
constexpr int kCallers = 9;  // engine functions named per source, innermost first

struct Record {
  const char* stage;
  std::array<void*, kDepth> frames;
  int depth;
};

std::vector<Record>* records = nullptr;
const char* const* currentStage = nullptr;

void OnAllocation(std::size_t) {
  if (records->size() == records->capacity()) return;  // full: counted, not placed
  Record& r = records->emplace_back();
  // Only the pointer is kept, so the stage's text must stay valid until Summarise copies it.
  r.stage = *currentStage;
  r.depth = backtrace(r.frames.data(), kDepth);
}

std::string Demangle(const char* symbol) {
  int status = 0;
  // The demangled name is malloc'ed and owned by the caller; on failure it is null, which free
  // accepts.
  char* name = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : symbol;
  std::free(name);
  return out;
}

std::string FunctionAt(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_sname) return {};
  return Demangle(info.dli_sname);
}

// Allocator plumbing and the standard library's insides, skipped to reach the caller.
bool Plumbing(const std::string& f) {
  // The prefix tests matter despite the final "hatch::" test: "std::vector<hatch::Tile>::reserve"
  // contains it too.
  return f.empty() || f.starts_with("std::") || f.starts_with("operator new") ||
         f.starts_with("void std::") || f.find("hatch::bench::") != std::string::npos ||
         f.find("(anonymous namespace)::TryAllocate") != std::string::npos ||
         f.find("(anonymous namespace)::Allocate") != std::string::npos ||
         f.find("(anonymous namespace)::OnAllocation") != std::string::npos ||
         f.find("__gnu_cxx::") != std::string::npos || f.find("hatch::") == std::string::npos;
}

bool TweenFunction(const std::string& f) {
  for (const char* word :
       {"hatch::Tween", "hatch::Sequence", "Tweens::", "Driver", "hatch::Tweens"})
    if (f.find(word) != std::string::npos) return true;
  return false;
}

// "hatch::Foo::Bar(int, float) const" -> "hatch::Foo::Bar"
std::string ShortName(std::string f) {
  // Counts open template brackets, so "hatch::Foo<void (int)>::Bar(int)" is cut at its last
  // parenthesis, not the first.
  int depth = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] == '<') ++depth;
    if (f[i] == '>') --depth;
    if (f[i] == '(' && depth == 0) return f.substr(0, i);
  }
  return f;
}

}  // namespace

void AllocationSources::Start(const char* const* stage) {
  currentStage = stage;
  if (!records) records = new std::vector<Record>();
  records->clear();
  records->reserve(kCapacity);
  void* warm[1];
  backtrace(warm, 1);  // the first call loads the unwinder, which allocates
  SetAllocationHook(OnAllocation);
}

void AllocationSources::Stop() {
  SetAllocationHook(nullptr);
}

std::vector<AllocationSource> AllocationSources::Summarise() {
  std::map<std::tuple<std::string, std::string, bool>, std::uint64_t> groups;
  for (const Record& r : *records) {
    std::string function;
    bool tween = false;
    int named = 0;
    for (int i = 0; i < r.depth; ++i) {
      const std::string f = FunctionAt(r.frames[i]);
      // Checked on every captured frame, even once kCallers names are taken, so a tween function
      // further out still counts.
      if (TweenFunction(f)) tween = true;
      if (named < kCallers && !Plumbing(f)) {
        function += (named++ ? " < " : "") + ShortName(f);
      }
    }
    if (function.empty()) function = "(unknown)";
    // The tween flag is part of the key, so one stage and function chain can give two rows.
    ++groups[{r.stage, function, tween}];
  }
  std::vector<AllocationSource> out;
  for (const auto& [key, count] : groups)
    out.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), count});
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
  return out;
}

}  // namespace hatch::bench
