#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempFolder.h"

namespace bench {

// A fresh folder under $SPOKES_BENCH_DIR (default: the system temporary
// folder) for benchmarks that write to disk; point it at a real disk, since
// a RAM-backed folder makes fsync free. Closes the store and removes the
// folder when done.
struct BenchFolder {
  BenchFolder() : folder("spokes-bench", BaseFolder()), path(folder.str()) {}
  ~BenchFolder() { engine::KeyValueStore::Close(); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  static std::filesystem::path BaseFolder() {
    const char* base = std::getenv("SPOKES_BENCH_DIR");
    return (base && *base) ? std::filesystem::path(base) : std::filesystem::path();
  }
  engine::TempFolder folder;
  std::string path;
};

}  // namespace bench
