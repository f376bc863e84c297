// The preference store's costs: a cached Data.Get, a frame of 50 Sets committed,
// opening a store of 10,000 keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace {
namespace fs = std::filesystem;

// Gives each call a new, empty folder, so a benchmark run cannot open a store left by another.
// mkdtemp writes the unique name over the X's in place, hence the mutable string; on failure the
// process aborts. The caller removes the folder.
fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "hatch-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void BM_DataGetCachedKey(benchmark::State& state) {
  hatch::MemoryStore store;
  hatch::StoreScope scope(store);
  // Data's caches outlive a single store, so they are dropped before use and again while this
  // store is still in scope.
  hatch::Data::ForgetCaches();
  hatch::Data::Set("Zoom", 2);
  // The fallback 1 differs from the stored 2.
  for (auto _ : state) benchmark::DoNotOptimize(hatch::Data::Get("Zoom", 1));
  hatch::Data::ForgetCaches();
}
BENCHMARK(BM_DataGetCachedKey);

void BM_FrameOf50SetsCommitted(benchmark::State& state) {
  const fs::path dir = MakeTempDir();
  {
    auto store = hatch::SqliteStore::OpenInDataDir(dir);
    hatch::StoreScope scope(*store);
    hatch::Data::ForgetCaches();
    std::vector<std::string> keys;
    for (int i = 0; i < 50; ++i) keys.push_back("Key" + std::to_string(i));
    int frame = 0;
    for (auto _ : state) {
      // A new number each frame means that no Set repeats the value already stored: frame 1 writes
      // 1 to all 50 keys, frame 2 writes 2.
      ++frame;
      for (const std::string& key : keys) hatch::Data::Set(key, frame);
      store->Commit();
    }
    hatch::Data::ForgetCaches();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FrameOf50SetsCommitted)->Unit(benchmark::kMicrosecond);

void BM_Open10000Keys(benchmark::State& state) {
  const fs::path dir = MakeTempDir();
  {
    auto store = hatch::SqliteStore::OpenInDataDir(dir);
    for (int i = 0; i < 10000; ++i) {
      const std::string key = "Key" + std::to_string(i);
      // The three value types are mixed almost evenly: key 3 holds the int 3, key 4 the float 2.0
      // and key 5 the string "value 5".
      switch (i % 3) {
        case 0:
          store->SetInt(key, i);
          break;
        case 1:
          store->SetFloat(key, static_cast<float>(i) * 0.5f);
          break;
        case 2:
          store->SetString(key, "value " + std::to_string(i));
          break;
      }
    }
    store->Save();
  }
  // The store that wrote the keys is closed by now, so each pass opens the saved data afresh.
  // Closing it again at the end of the pass is timed too.
  for (auto _ : state) {
    auto store = hatch::SqliteStore::OpenInDataDir(dir);
    if (store->size() != 10000) state.SkipWithError("store lost keys");
    benchmark::DoNotOptimize(store.get());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Open10000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
