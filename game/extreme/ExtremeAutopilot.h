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
  // How quickly it wants a sideways gap closed (1/s), and how much it lets
  // the sideways speed stray from that before it presses again (m/s).
  float gain = 3;
  float slack = 1.5f;

  void Update() override;

 protected:
  void OnDisable() override;
};
