#pragma once

#include <string>
#include <vector>

#include "game/state/GameEnums.h"

namespace content {

// One thing on an extreme course, at `z` metres down it. A hurdle spans the
// road but for a gap of `gapWidth` centred on `gap` (x); a jump is a ramp
// across the road followed by a wall or a pit that only a leap clears.
struct ExtremeObstacle {
  enum class Type { Hurdle, Jump };
  enum class Over { Wall, Pit };
  Type type = Type::Hurdle;
  float z = 0;
  float gap = 0;
  float gapWidth = 6;
  Over over = Over::Wall;
};

// An extreme level as content/data/extreme_levels.json describes it.
struct ExtremeLevelSpec {
  std::string name;
  EnvironmentEnum environment = EnvironmentEnum::MOUNTAINS;
  int enemyCount = 3;
  int levelReward = 200;
  float speed = 16;    // the rider's normal speed, m/s
  float slope = 5;     // degrees downhill
  float width = 20;    // of the road, m
  float length = 500;  // along the course, m
  std::vector<ExtremeObstacle> obstacles;

  // Where the finish line stands, and the ramp, wall and pit of a jump.
  float finishZ() const { return length - 70; }
  static constexpr float kJumpTrigger = 3, kRampLength = 4, kWallAfter = 11;
  static constexpr float kPitFrom = 9, kPitTo = 17;
};

class ExtremeLevelCatalog {
 public:
  // The levels in order; a file that cannot be read gives one plain level
  // and an error line naming the file and the field.
  static const std::vector<ExtremeLevelSpec>& All();
  static bool Load(const std::string& path, std::vector<ExtremeLevelSpec>& out, std::string& error);
  static std::string DefaultPath();
  static void Reset();
};

}  // namespace content
