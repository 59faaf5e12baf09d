#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Bicycle_code;
class ControlHub;
class RaceManager;
class RaceRetirement;
class RacerStatistics;

// The kit's rider for a bicycle: writes the bicycle's input record as a
// rider would, steering at a point on the racing line that lies further
// ahead the faster it goes, braking in time for the bends the line has in
// store, and moving aside to pass a slower racer. Out of the race, it eases
// off to its stopping place beside the track and stands there.
class RaceAIDriver : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> bike;
  engine::Ref<ControlHub> controlHub;
  engine::Ref<RaceManager> manager;
  engine::Ref<RacerStatistics> stats;
  int slot = 0;  // grid slot: staggers the catch-up help between opponents
  // This rider's own legs: a few per cent either side of the difficulty's
  // top speed, so a field of one difficulty still spreads out.
  float pace = 1;
  // In a drift race, slides its bends on the rear brake as a player scores.
  bool slideBends = true;

  // km/h, positive when moving forward.
  float currentSpeed() const;
  float desiredSpeed() const { return desired_; }  // km/h
  float offset() const { return offset_; }         // metres right of the line
  bool sliding() const { return sliding_; }

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  float PlanSpeed(float along, float top) const;
  float CatchUp() const;
  float OvertakeOffset(float halfRoad) const;
  // Steers at the line `offset_` metres aside; returns the heading error.
  float Steer(float speed, float dt);
  void Retire(const RaceRetirement& out, float dt);
  // Whether to slide the bend at `along`.
  bool Slide(float along, float speed, float dt);
  bool SlidesBends() const;

  float steer_ = 0;
  float offset_ = 0;
  float desired_ = 0;
  float sinceStart_ = 0;
  bool retiring_ = false;
  bool sliding_ = false;
  float slideTime_ = 0;
};
