#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "game/bicycle/RideAutopilot.h"

namespace content {

// Where things are on the bicycle test track, for its scene and for tests
// that put a bicycle somewhere on it. Ground level is y = 0; the loop is
// ridden clockwise seen from above, starting at the spawn heading +z.
struct BikeTestTrack {
  static constexpr const char* kSceneName = "BikeTestTrack";
  static engine::Vector3 spawn() { return {0, 0, 0}; }
  // A wide flat field beside the loop, clear for 1.3 km along +z.
  static engine::Vector3 openField() { return {-200, 0, -100}; }
  // The kicker on the first straight, at the foot of a roll-in hill, ridden
  // along +z from its foot off its lip onto a landing slope.
  static engine::Vector3 kickerFoot() { return {0, 0, 200}; }
  static float kickerAngle() { return 32; }  // at its lip
  // The middle of the lip, where the kicker's top edge meets the landing.
  static engine::Vector3 kickerLip();
  // The box to knock over, with a clear run up from -z.
  static engine::Vector3 box() { return {-40, 0, 40}; }
  // The slope on the second straight (x = 60, ridden toward -z): the camera
  // gets its slope view between these two markers.
  static float slopeEnterZ() { return 244; }
  static float slopeExitZ() { return 176; }
  static std::vector<RideAutopilot::Waypoint> Route();
  static void Build();
};

}  // namespace content
