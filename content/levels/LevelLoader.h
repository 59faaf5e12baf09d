#pragma once

#include <string>
#include <vector>

#include "content/levels/LevelData.h"

namespace content {

// The level sets of content/data/levels/. One reader for every set: a bad
// value is named by file, level and field, and that level keeps its place
// as unavailable, with a log line; the good levels around it still load
// under their own numbers.
class LevelLoader {
 public:
  // The sets the game ships.
  static constexpr const char* kNormal = "normal";
  static constexpr const char* kGtStunt = "gt_stunt";
  static constexpr const char* kOffroad = "offroad";
  // The special events of the career grid, each bought on its own.
  static constexpr const char* kEvents = "events";

  // The named set, read once per run.
  static const std::vector<LevelRecord>& Set(const std::string& name);
  static std::string PathOf(const std::string& name);

  // Reads a set file. False with `error` when the file itself cannot be
  // used; each unavailable level adds its reason to `skipped`.
  static bool Load(const std::string& path, std::vector<LevelRecord>& out, std::string& error,
                   std::vector<std::string>* skipped = nullptr);
  // Forget what was read, so the next Set() reads the files again.
  static void Reset();
};

}  // namespace content
