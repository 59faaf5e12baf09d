#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Bicycle_code;
class ControlHub;

// Rides the bicycle along a polyline by writing its input record, as a
// player holding the on-screen controls would: steers at the next point,
// goes round a slower bicycle in its way, slows for sharp corners and pedals
// flat out into flip ramps, flipping once airborne off them.
class RideAutopilot : public engine::Behaviour {
 public:
  struct Waypoint {
    engine::Vector3 position;
    float speed = 0;    // km/h through this point; 0 for the cruise speed
    bool flip = false;  // a kicker: arrive flat out and back-flip off it
  };

  engine::Ref<Bicycle_code> bike;
  engine::Ref<ControlHub> controlHub;
  std::vector<Waypoint> waypoints;
  float targetSpeed = 30;  // km/h cruise
  float cornerSpeed = 14;  // km/h through a 90 degree corner
  float arriveRadius = 4;  // metres: a point counts as reached
  bool loop = true;
  // A bicycle within this many metres ahead is passed this far to its side.
  float passLookahead = 5;
  float passOffset = 1.6f;

  int currentWaypoint() const { return index_; }
  int lapsCompleted() const { return laps_; }
  int flipsStarted() const { return flips_; }
  // Where the rider is headed and how fast it wants to go there (for tests and the dump).
  float desiredSpeed() const { return desired_; }

  // The speed the route asks for on the way to waypoint `i`, from the corner there.
  float SpeedFor(int i) const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Advance(const engine::Vector3& position);

  int index_ = 0;
  int laps_ = 0;
  int flips_ = 0;
  bool flipArmed_ = false;
  float airTime_ = 0;
  float armedTime_ = 0;
  float desired_ = 0;
  float passSide_ = 0;  // -1 left, 1 right of the rider being passed
  float passTime_ = 0;
};
