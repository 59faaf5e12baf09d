#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/levels/LevelData.h"

namespace content {

// The levels of a set after its hand-made introduction: the same seed and
// the same place in the set give the same level, on every machine.
class LevelGenerator {
 public:
  struct Plan {
    const char* set;  // the set's name (LevelLoader::kNormal, ...)
    int total;        // levels in the whole set, the hand-made ones included
    uint32_t seed;
  };
  // The three sets the game ships, at their full size.
  static const std::vector<Plan>& Plans();

  // How hard level `number` (zero-based, in the whole set) of `total` is:
  // from 0 for the first to 1 for the last, rising slowly at first.
  static float Difficulty(int number, int total);

  // Level `number` (zero-based, in the whole set) of the planned set.
  static LevelRecord Generate(const Plan& plan, int number);

  // The generated part of a set: levels `first` to `total` - 1.
  static std::vector<LevelRecord> GenerateSet(const Plan& plan, int first);

  // The file beside the hand-made one that holds a set's generated levels.
  static std::string GeneratedName(const std::string& set) { return set + "_generated"; }

  // Writes every set's generated file into `dir` (content/data/levels/),
  // after the hand-made levels already there. False with `error` on the
  // first file that cannot be read or written.
  static bool WriteAll(const std::string& dir, std::string& error,
                       std::vector<std::string>* written = nullptr);

  // The text of a generated file, as WriteAll writes it.
  static std::string ToJson(const std::vector<LevelRecord>& levels);
};

}  // namespace content
