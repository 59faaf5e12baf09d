#pragma once

class Bicycle_code;

// The rider's weight rides high, about a metre above the road, while the
// frame's centre of mass sits low so the bicycle holds its lean in a turn as
// a balancing rider holds it. Every step the tyres' pushes are turned about
// that real height as well: braking hard tips the bicycle over its front
// wheel at the limit a real rider meets, and a jerk of the bars at speed can
// pull the bicycle over beyond what the rider's balance can hold.
class BicycleRiderWeight {
 public:
  explicit BicycleRiderWeight(Bicycle_code& bike) : bike_(bike) {}

  // Every physics step, before the world moves.
  void Step();

  // Nose-down pitch in degrees against the ground under the front wheel;
  // 0 when the front wheel is off the ground.
  float NoseDown() const;
  // Nose-up pitch in degrees against the ground under the rear wheel.
  float NoseUp() const;
  // The rider's weight at rest, in metres above the road under the wheels.
  float RestHeight() const;
  // The manual is on: its drive asked for with the rear wheel on the ground.
  bool InManual() const;

 private:
  // In the manual the rider sits back over the balance point of the pitch
  // held, and works the bicycle towards it with hips and pedals.
  void HoldManual();

  Bicycle_code& bike_;
};
