#pragma once

#include <vector>

#include "content/racing/RacingTrackCatalog.h"
#include "engine/math/Vector3.h"
#include "game/racing/kit/RacingLine.h"

namespace content {

// What the race needs of a built track.
struct BuiltRacingTrack {
  RacingLine line;
  std::vector<float> checkpoints;  // distances along the line, the lap line (0) first
  float roadWidth = 8;
  // A lap at an easy pace, the base of the timed races' clocks.
  float referenceLapTime = 60;
};

// The closed loop through the control points, as a smooth curve sampled
// `perSegment` times between each pair.
std::vector<engine::Vector3> SampleClosedLoop(const std::vector<engine::Vector2>& control,
                                              int perSegment = 16);

// Builds a racing track into the scene being built: flat ground under it,
// the road, the lap line's arch and one gate per checkpoint, and the
// environment's scenery kept clear of the road.
BuiltRacingTrack BuildRacingTrack(const RacingTrack& track, int seed = 0);

}  // namespace content
