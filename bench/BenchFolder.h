#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace bench {

// A fresh folder under $SPOKES_BENCH_DIR (default: the system temporary
// folder) for benchmarks that write to disk; point it at a real disk, since
// a RAM-backed folder makes fsync free. Closes the store and removes the
// folder when done.
struct BenchFolder {
  BenchFolder() {
    const char* base = std::getenv("SPOKES_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "spokes-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchFolder() {
    engine::KeyValueStore::Close();
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::string path;
};

}  // namespace bench
