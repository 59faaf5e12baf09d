// What one save of the game's record costs: the record is a JSON document of
// about 20 kB kept under one key, saved after every change. Runs in a fresh
// folder under $SPOKES_BENCH_DIR (default: the system temporary folder); point
// it at a real disk, since a RAM-backed /tmp makes fsync free.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/BenchFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"

namespace {

using bench::BenchFolder;

void SaveLargeString(benchmark::State& state) {
  BenchFolder folder;
  if (folder.path.empty() || !engine::KeyValueStore::Open(folder.path)) {
    state.SkipWithError("cannot open a store");
    return;
  }
  // The rest of a player's store: settings and remote-configuration values.
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
    engine::KeyValueStore::SetInt("Setting" + std::to_string(i), i);
  engine::KeyValueStore::Save();

  std::string record(20 * 1024, 'x');
  std::size_t n = 0;
  for (auto _ : state) {
    // A different byte each time, or the store would see nothing to save.
    record[n % record.size()] = static_cast<char>('a' + n % 26);
    ++n;
    engine::KeyValueStore::SetString("Json", record);
    if (!engine::KeyValueStore::Save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(record.size()));
}
BENCHMARK(SaveLargeString)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
