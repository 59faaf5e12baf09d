#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/racing/kit/RaceAITuning.h"
#include "game/state/GameEnums.h"

namespace content {

// One racing track as its card and its builder need it: the card's data
// (laps, race type, difficulty, opponents, reward, length, price) and the
// closed loop of the road through its control points.
struct RacingTrack {
  std::string name;
  EnvironmentEnum environment = EnvironmentEnum::MOUNTAINS;
  int laps = 1;
  RaceType type = RaceType::Circuit;
  AIDifficulty difficulty = AIDifficulty::Easy;
  int opponents = 2;
  int reward = 300;
  int price = 200;
  float length = 0;  // metres, as the card shows it
  float roadWidth = 8;
  int checkpoints = 4;                  // besides the lap line, spread evenly
  RaceAITuning custom;                  // the riders of a Custom track
  std::vector<engine::Vector2> points;  // x, z in metres, in riding order
};

// The tracks of content/data/racing_tracks.json. A bad file or value is
// logged with the file and field, and the racing scene falls back to one
// built-in oval so a race can still be ridden.
class RacingTrackCatalog {
 public:
  static const std::vector<RacingTrack>& All();
  static bool Load(const std::string& path, std::vector<RacingTrack>& out, std::string& error);
  static std::string DefaultPath();
  static RacingTrack BuiltIn();
  static void Reset();
};

}  // namespace content
