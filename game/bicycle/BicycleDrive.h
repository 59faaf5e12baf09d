#pragma once

namespace engine {
class WheelCollider;
}

class Bicycle_code;
class ControlHub;

// What the rider's legs and hands do to the wheels: pedal and motor torques,
// the manual's stiff rear spring, both brakes and their grip, reverse, the
// drag of the air and of braked tyres, and the riderless bicycle coming to
// rest. Each step returns false when a part it needs is missing, which ends
// the bicycle's physics step there.
class BicycleDrive {
 public:
  explicit BicycleDrive(Bicycle_code& bike) : bike_(bike) {}

  // Spring rates to come back to, read from the colliders at start.
  void Start();

  bool Drag();
  bool Pedal(const ControlHub& hub, bool stuntIsOn);
  bool Mode(const ControlHub& hub);
  bool FrontBrake(const ControlHub& hub, bool frontInAir);
  void RearBrake(const ControlHub& hub);
  // Nothing drives while coasting, or while braking with the front wheel up.
  void Coast(const ControlHub& hub, bool stuntIsOn, bool frontInAir);
  void ReleaseTorques();

  float stiffPowerGain() const { return stiffPowerGain_; }
  // What is left of the sprint, 0..1.
  float sprint() const { return sprint_; }
  // Rear motor torque for `effort` (the pedal axis; 1.2 in the manual):
  // LegsPower, held to what the legs' power can push at this speed.
  float LegsTorque(float effort) const;

 private:
  void SpendSprint(float effort);
  void Fallen();
  bool LyingOnSomething() const;
  void RestoreRearSuspension();
  void RestoreFrontSuspension(float releaseValue);

  Bicycle_code& bike_;
  float stiffPowerGain_ = 0;  // sideways grip a rear skid has taken
  int normalFrontSuspSpring_ = 0;
  int normalRearSuspSpring_ = 0;
  bool forgeBlocked_ = true;  // drop the fork's spring at the next step without braking
  float sprint_ = 1;
};
