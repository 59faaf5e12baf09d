#pragma once

#include "engine/math/Vector3.h"

class Bicycle_code;
class ControlHub;

// The rider's weight on the bicycle: the centre-of-mass marker, moved by the
// weight shift, the manual, the brakes and a skid, and copied into the rigid
// body's centre of mass when applied. Much of the riding feel lives here.
class BicycleBalance {
 public:
  explicit BicycleBalance(Bicycle_code& bike) : bike_(bike) {}

  // Centre of mass to the marker, keeping the tuned inertia: recomputing it
  // from the colliders would upset what the stunts are balanced against.
  void Settle();
  engine::Vector3 marker() const;
  void Set(const engine::Vector3& local);
  void Apply();
  // The marker at rest height, keeping its sideways and weight-shift offsets.
  void Rest();

  // Weight thrown back for the wheelie, lower the faster and the more rolled.
  void Manual();
  // The marker climbs and creeps forward while braking at speed, until the
  // bicycle pitches over the front wheel; at a standstill it settles.
  void FrontBrake(bool rearBrakeOn);
  // Forward under a rear skid, left for the next apply.
  void RearSkid();
  // The weight-shift axes; false when a part the step needs is missing.
  bool Shift(const ControlHub& hub);
  // Weight thrown forward or back with both wheels off the ground pitches the
  // bicycle, as a rider levels it for a landing; on top of the angular drag.
  void AirControl(const ControlHub& hub, bool stuntIsOn);
  // Lets go of the shift once nothing holds it.
  void LetGo(const ControlHub& hub, bool stuntIsOn);
  // Back to the middle, for a restart.
  void Reset();

  float massShift() const { return massShift_; }

 private:
  Bicycle_code& bike_;
  float massShift_ = 0;  // fore/aft offset from the weight shift
};
