#pragma once

#include <functional>
#include <string>

#include <vector>

#include "game/state/GameEnums.h"

namespace engine {
class ScriptedInput;
}

namespace content {

// One level ridden by the autopilot in its gameplay scene, as a player
// holding the controls would: the instruction's play button pressed, each
// crash taking the free revive. What the proof of the level sets reads.
struct LevelRide {
  bool started = false;   // the scene set the level up with a bicycle on it
  bool finished = false;  // the finish was reached
  bool failed = false;    // the level failed (its clock ran out)
  float seconds = 0;      // game time from the start to the finish (or the end)
  int respawns = 0;
  float topSpeed = 0;  // km/h
  int flips = 0;
  // The slowest arrival at a flip ramp, km/h, sampled within a few metres of
  // it; -1 on a level without one, 0 for a ramp never reached.
  float flipRampSpeed = -1;
  // Ridden by hand (RideByHand): each time the rider was put back at a
  // flag and why, and how far along the road it got, of how far.
  std::vector<std::string> falls;
  float reached = 0;
  float roadLength = 0;

  // Forgets the last ride's session, record and ads, so the next ride
  // starts as a new game would.
  static void FreshSession();

  // The mode a set is ridden in: career for the normal set.
  static GameMode ModeOf(const std::string& set);

  // Rides level `level` (zero-based) of the mode's set for at most
  // `limitSeconds` of game time. `advance` runs the engine on by that many
  // seconds; the session state is set to the mode and the level first.
  static LevelRide Ride(GameMode mode, int level, float limitSeconds,
                        const std::function<void(float)>& advance);
  // Level `level` of the named set, in the set's mode (a special event as
  // the events panel starts it).
  static LevelRide Ride(const std::string& set, int level, float limitSeconds,
                        const std::function<void(float)>& advance);
  // The same level ridden by the human-limited rider on `keys`, which must
  // be the input provider: arrow keys only, as a newcomer would.
  static LevelRide RideByHand(const std::string& set, int level, float limitSeconds,
                              engine::ScriptedInput& keys,
                              const std::function<void(float)>& advance);

 private:
  static LevelRide Ride(GameMode mode, bool special, int level, float limitSeconds,
                        engine::ScriptedInput* keys, const std::function<void(float)>& advance);
};

}  // namespace content
