#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "content/levels/LevelData.h"

namespace content {

// Finds what would spoil a level before anyone rides it: a track that does
// not join up, a spawn that faces away from it, no finish or one off the
// track, a drop with no respawn point before it, an unknown trigger tag or
// a record value out of range. Each problem names its level.
class LevelChecker {
 public:
  // Metres of riding a respawn point may lie before a drop: about 15 s at
  // the autopilot's cruise.
  static constexpr float kRespawnReach = 130;

  // The problems of one level, each as "where: what".
  static std::vector<std::string> Check(const LevelRecord& level, const std::string& where);

  // Every level of every shipped set, hand-made and generated, read from
  // the files; prints each problem and a summary. The number of problems.
  static int CheckAll(std::ostream& out);
};

}  // namespace content
