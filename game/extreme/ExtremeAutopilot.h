#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/extreme/Player_mine.h"
#include "game/extreme/WaypointPath.h"

// Rides the extreme course for bots and tests the way a player would: it
// picks the arrow buttons when the choice shows, then holds left or right
// to keep the cycle on the level's waypoint path, which threads the gaps
// between the hurdles.
class ExtremeAutopilot : public engine::Behaviour {
 public:
  engine::Ref<Player_mine> rider;
  engine::Ref<WaypointPath> path;
  // How far ahead along the course it aims, in seconds of riding.
  float lookAhead = 0.35f;
  // It lets the cycle this far off the path (m) before it presses again, and
  // counts on this long (s) of turning to unwind once it lets go.
  float deadband = 0.25f;
  float coastTime = 0.25f;

  // Which way to hold this frame to keep `rider` on `path`: -1 left, +1
  // right, 0 let go. Works the same whatever steers the cycle.
  int SteerTowards(const Player_mine& rider, const WaypointPath& path) const;

  void Update() override;

 protected:
  void OnDisable() override;
};
